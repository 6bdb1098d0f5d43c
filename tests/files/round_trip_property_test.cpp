// Every design the program takes writes a dimension file that reads back to the same design.
#include <gtest/gtest.h>

#include <iostream>
#include <random>
#include <string>

#include "files/dimension_reader.h"
#include "files/dimension_writer.h"
#include "tests/files/file_helpers.h"
#include "tests/model/design_fixture.h"

namespace dir5 {
namespace {

using testing::lines_of;
using testing::RecordingSink;
using testing::StartedDesign;

std::string dotted(std::string text) {
    for (char& c : text) {
        c = c == ',' ? '.' : c;
    }
    return text;
}

// A number in cm with up to `integer_digits` digits before the separator and 0 to 3 after it
// (a third decimal is rounded by the field), never 0.
Decimal random_length(std::mt19937& random, int integer_digits) {
    std::uniform_int_distribution<int> digit(0, 9);
    std::string text;
    const int digits = std::uniform_int_distribution<int>(1, integer_digits)(random);
    for (int k = 0; k < digits; ++k) {
        text += static_cast<char>('0' + digit(random));
    }
    text += '.';
    const int decimals = std::uniform_int_distribution<int>(0, 3)(random);
    for (int k = 0; k < decimals; ++k) {
        text += static_cast<char>('0' + digit(random));
    }
    const Decimal value = Decimal::parse_or_fail(text, '.');
    // A length of 0 is the solver's to judge, but no file holds it.
    return value.format(DecimalFormat::two_decimals, '.') == "0.00" ? Decimal::from_int(1) : value;
}

// A design made by the steps a user takes: a size, some lengths typed and left, brake boxes,
// perhaps cascade bridling with its primaries and the handle. A step the design refuses
// leaves it as it was, which is a design it takes as well.
void make_random_design(Design& design, std::mt19937& random) {
    std::uniform_int_distribution<int> percent(0, 99);
    const char sep = design.separator();
    auto type_length = [&](FieldId id) {
        design.set_text(id, random_length(random, 4).format(DecimalFormat::two_decimals, sep));
        design.validate(id);
    };
    if (percent(random) < 80) {
        design.set_size(random_length(random, percent(random) < 10 ? 6 : 3));
    }
    const int lengths = std::uniform_int_distribution<int>(0, 8)(random);
    for (int k = 0; k < lengths; ++k) {
        const int line = std::uniform_int_distribution<int>(0, 17)(random);
        type_length(line < 12 ? A_length_id(line) : B_length_id(line - 12));
    }
    for (int i = 6; i < 12; ++i) {
        if (percent(random) < 30) {
            design.set_check(Check_brake_A_id(i),
                             1 - design.state().check(Check_brake_A_id(i)).value);
        }
    }
    for (int j = 4; j < 6; ++j) {
        if (percent(random) < 30) {
            design.set_check(Check_brake_B_id(j),
                             1 - design.state().check(Check_brake_B_id(j)).value);
        }
    }
    if (percent(random) < 30) {
        design.set_size(random_length(random, 3));
    }
    if (percent(random) < 30) {
        design.set_handle(random_length(random, 2));
    }
    if (percent(random) < 40) {
        design.set_bridling(1);
        if (percent(random) < 50) {
            design.set_A_primary(random_length(random, 3));
        }
        if (percent(random) < 50) {
            design.set_B_primary(random_length(random, 3));
        }
    }
}

// Exported, imported under either separator, exported and imported again: the first import
// shows what the design showed (the file carries no handle and no primary that it reads), the
// second is the same design as the first, and the file of each is the file of the design itself.
TEST(RoundTripPropertyTest, EveryAcceptedDesignReadsBackFromItsFile) {
    const unsigned seed = 20261225u;
    std::cout << "round trip seed " << seed << "\n";
    std::mt19937 random(seed);
    int resized = 0;
    int cascade = 0;
    for (int n = 0; n < 1200; ++n) {
        const char written = n % 2 == 0 ? '.' : ',';
        const char read = (n / 2) % 2 == 0 ? '.' : ',';
        StartedDesign source(written);
        make_random_design(source.design, random);
        const DesignState& a = source.design.state();
        resized += dotted(a.planform.A.text) != "150.00" ? 1 : 0;
        cascade += a.bridles.standard() ? 0 : 1;
        const std::string file = dimension_file_text(a);
        const std::string what = "design " + std::to_string(n) + " written with '" + written +
                                 "' read with '" + read + "'";

        StartedDesign first(read);
        RecordingSink sink;
        ASSERT_TRUE(import_dimension_text(file, first.design, sink).clean())
            << what << ": " << (sink.shown.empty() ? "" : sink.shown[0]) << "\n"
            << file;
        const DesignState& b = first.design.state();
        // The planform, the spacings and, in standard bridling, the lengths as they were shown.
        const int last = a.bridles.standard() ? static_cast<int>(FieldId::B_length5)
                                              : static_cast<int>(FieldId::B_B);
        for (int id = 0; id <= last; ++id) {
            const FieldId f = static_cast<FieldId>(id);
            if (f != FieldId::surface) {
                ASSERT_EQ(dotted(b.field(f).text), dotted(a.field(f).text)) << what << " " << id;
            }
        }
        ASSERT_EQ(b.bridles.A_std, a.bridles.A_std) << what;
        ASSERT_EQ(b.bridles.B_std, a.bridles.B_std) << what;
        // The brake flags; the boxes are open to the user again, since the import is in
        // standard bridling.
        for (std::size_t k = 0; k < 12; ++k) {
            ASSERT_EQ(b.bridles.Check_brake_A[k].value, a.bridles.Check_brake_A[k].value) << what;
        }
        for (std::size_t k = 0; k < 6; ++k) {
            ASSERT_EQ(b.bridles.Check_brake_B[k].value, a.bridles.Check_brake_B[k].value) << what;
        }

        const std::string again = dimension_file_text(b);
        const std::vector<std::string> original_lines = lines_of(file);
        const std::vector<std::string> again_lines = lines_of(again);
        ASSERT_EQ(again_lines.size(), original_lines.size()) << what;
        // What the file carries for its reader: the planform and the standard bridle.
        for (std::size_t k = 0; k < 51; ++k) {
            ASSERT_EQ(dotted(again_lines[k]), dotted(original_lines[k]))
                << what << " line " << k + 1;
        }

        StartedDesign second(read);
        RecordingSink second_sink;
        ASSERT_TRUE(import_dimension_text(again, second.design, second_sink).clean()) << what;
        ASSERT_EQ(second.design.state(), b) << what;
        ASSERT_EQ(dimension_file_text(second.design.state()), again) << what;
    }
    // The designs are of many sizes, in both modes: the property was tried, not assumed.
    std::cout << resized << " resized, " << cascade << " in cascade bridling\n";
    EXPECT_GT(resized, 800);
    EXPECT_GT(cascade, 300);
}

} // namespace
} // namespace dir5
