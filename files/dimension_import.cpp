// The dimension file import: the file as read, adopted by the design, then its messages.

#include <algorithm>

#include "files/bounded_read.h"
#include "files/dimension_reader.h"
#include "files/shown_text.h"
#include "model/arithmetic_failure.h"
#include "model/design.h"

namespace dir5 {
namespace {

// Counts what passes through, so the caller learns whether the user saw any message.
class CountingSink : public MessageSink {
public:
    explicit CountingSink(MessageSink& inner) : inner_(inner) {}
    void show(const std::string& text) override {
        ++count;
        inner_.show(text);
    }
    int count = 0;

private:
    MessageSink& inner_;
};

// The line of the file that holds a value the design could not take.
int line_of(const UntakenValue& value) {
    switch (value.kind) {
    case UntakenValue::Kind::size:
        return 8;
    case UntakenValue::Kind::A_line:
        return 33 + value.row;
    case UntakenValue::Kind::B_line:
        return 46 + value.row;
    }
    return 0;
}

} // namespace

ImportResult import_dimension_text(std::string_view bytes, Design& design, MessageSink& messages) {
    CountingSink counted(messages);
    const DimensionFile file = read_dimension_file(bytes);
    if (file.reading == DimensionFile::Reading::refused) {
        counted.show(file.end->text);
        return {ImportOutcome::refused, counted.count};
    }
    std::optional<UntakenValue> untaken;
    try {
        untaken = design.adopt(file.values);
    } catch (const ArithmeticFailure& failure) {
        for (const LineMessage& message : file.messages) {
            counted.show(message.text);
        }
        counted.show(std::string("the file cannot be imported: ") + failure.what());
        return {ImportOutcome::stopped, counted.count};
    }
    if (untaken) {
        // The import ends at that value, as far as the user is concerned: what the file says
        // after it is never shown. A size's own line may have earned its message first.
        const int line = line_of(*untaken);
        for (const LineMessage& message : file.messages) {
            if (message.line < line ||
                (message.line == line && untaken->kind == UntakenValue::Kind::size)) {
                counted.show(message.text);
            }
        }
        counted.show(line_error(line, "number too large").text);
        return {ImportOutcome::stopped, counted.count};
    }
    for (const LineMessage& message : file.messages) {
        counted.show(message.text);
    }
    if (file.reading == DimensionFile::Reading::stopped) {
        counted.show(file.end->text);
        return {ImportOutcome::stopped, counted.count};
    }
    return {ImportOutcome::complete, counted.count};
}

ImportResult import_dimension_file(const std::filesystem::path& path, Design& design,
                                   MessageSink& messages, ImportSource source) {
    auto cannot_read = [&](const std::string& reason) {
        messages.show("the file " + shown_name(path) + " cannot be read: " + reason);
        return ImportResult{ImportOutcome::refused, 1};
    };
    const BoundedRead read =
        read_bounded(path, max_dimension_file_size,
                     source == ImportSource::regular_file ? ReadableKinds::regular_only
                                                          : ReadableKinds::any_but_folder);
    if (!read.bytes) {
        return cannot_read(read.reason);
    }
    return import_dimension_text(*read.bytes, design, messages);
}

ImportResult import_dimension_stream(std::istream& in, const std::string& name, Design& design,
                                     MessageSink& messages) {
    std::string bytes;
    char piece[16384];
    while (bytes.size() <= max_dimension_file_size && in) {
        const std::size_t wanted =
            std::min(sizeof piece, max_dimension_file_size + 1 - bytes.size());
        in.read(piece, static_cast<std::streamsize>(wanted));
        bytes.append(piece, static_cast<std::size_t>(in.gcount()));
    }
    if (in.bad()) {
        messages.show("the file " + shown_name(name) + " cannot be read: read error");
        return ImportResult{ImportOutcome::refused, 1};
    }
    return import_dimension_text(bytes, design, messages);
}

} // namespace dir5
