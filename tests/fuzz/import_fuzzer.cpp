// Feeds arbitrary bytes to the dimension file import over the start-up design, under both
// decimal separators, and checks the import's promise: the design is either the completed
// import or exactly the design from before it.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string_view>

#include "files/dimension_reader.h"
#include "model/design.h"

namespace {

class QuietSink : public dir5::MessageSink {
public:
    void show(const std::string&) override {}
};

void fail(const char* what) {
    std::fprintf(stderr, "import broke its promise: %s\n", what);
    std::abort();
}

void check_complete(const dir5::DesignState& s) {
    char sep = s.decimal_separator;
    auto number = [&](const dir5::TextField& field) {
        return dir5::Decimal::parse(field.text, sep);
    };
    if (!number(s.planform.A)) {
        fail("A is not a number after a complete import");
    }
    for (size_t k = 0; k < 12; ++k) {
        auto shown = number(s.bridles.A_length[k]);
        if (!shown || shown->to_double() != s.bridles.A_std[k]) {
            fail("an A length does not match its stored standard length");
        }
    }
    for (size_t k = 0; k < 6; ++k) {
        auto shown = number(s.bridles.B_length[k]);
        if (!shown || shown->to_double() != s.bridles.B_std[k]) {
            fail("a B length does not match its stored standard length");
        }
    }
}

// The start-up design of one separator, loaded once: loading runs the whole derivation and
// several recomputations, which cost more than most imports. Each input starts from the
// state put back with restore, which is what an import that stops does too.
struct StartUp {
    explicit StartUp(char separator) : design(surface, separator) {
        design.load();
        state = design.state();
    }
    dir5::NullSurface surface;
    dir5::Design design;
    dir5::DesignState state;
};

StartUp& start_up(char separator) {
    static StartUp point('.');
    static StartUp comma(',');
    return separator == '.' ? point : comma;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string_view bytes(reinterpret_cast<const char*>(data), size);
    for (char separator : {'.', ','}) {
        StartUp& s = start_up(separator);
        s.design.restore(s.state);
        QuietSink sink;
        dir5::ImportResult result = dir5::import_dimension_text(bytes, s.design, sink);
        if (result.outcome == dir5::ImportOutcome::complete) {
            check_complete(s.design.state());
        } else if (!(s.design.state() == s.state)) {
            fail("an import that did not complete changed the design");
        }
    }
    return 0;
}
