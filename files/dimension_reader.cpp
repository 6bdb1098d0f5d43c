// The dimension file reader: from the bytes of a file to its values and messages.
#include "files/dimension_reader.h"

#include <vector>

#include "files/dimension_writer.h"
#include "files/shown_text.h"
#include "model/planform.h"

namespace dir5 {
namespace {

// The reasons to turn a file away before reading a single value of it. Lines are counted as
// the import counts them, so the message can name the line.
std::optional<LineMessage> refusal(std::string_view bytes) {
    int line_number = 1;
    std::size_t line_length = 0;
    for (std::size_t k = 0; k < bytes.size(); ++k) {
        unsigned char c = static_cast<unsigned char>(bytes[k]);
        if (c == '\n') {
            ++line_number;
            line_length = 0;
            continue;
        }
        if (c == 0) {
            return line_error(line_number, "NUL byte: the file is not a text file");
        }
        if (c > 127) {
            return line_error(line_number, "character that is not ASCII");
        }
        // The CR of a CR LF break is no part of the line's text.
        bool break_follows = c == '\r' && (k + 1 == bytes.size() || bytes[k + 1] == '\n');
        if (!break_follows && ++line_length > max_dimension_line_length) {
            return line_error(line_number, "line longer than 4096 characters");
        }
    }
    return std::nullopt;
}

// Lines end with LF, or with CR LF as the export writes them. A CR directly before a LF, or as
// the file's last byte, is the first half of such a break. Anywhere else a CR is an ordinary
// character of its line: a file whose lines end with CR alone is one long line, which the
// header check refuses, and a stray CR inside a value makes that value not a number. Text
// after the last LF is a last line of its own; a file that ends with its LF has no empty
// line behind it.
std::vector<std::string_view> split_lines(std::string_view bytes) {
    std::vector<std::string_view> lines;
    std::size_t start = 0;
    while (start < bytes.size()) {
        std::size_t end = bytes.find('\n', start);
        std::size_t next = end == std::string_view::npos ? bytes.size() : end + 1;
        if (end == std::string_view::npos) {
            end = bytes.size();
        }
        std::string_view text = bytes.substr(start, end - start);
        if (!text.empty() && text.back() == '\r') {
            text.remove_suffix(1);
        }
        lines.push_back(text);
        start = next;
    }
    return lines;
}

// What a value field of the file holds: a number, a text that is no number at all, or a
// number beyond what a field can hold (more than ten integer digits at two decimals).
struct FileNumber {
    enum Kind { number, not_a_number, too_large } kind = not_a_number;
    Decimal value;
    std::string shown; // at two decimals with the "." separator
};

// A file may come from a machine of either locale, so a number in it is written with "." or
// ","; a negative value is a number still, which the line's own check refuses with a message.
constexpr NumberGrammar file_number{.either_separator = true, .minus = true};

FileNumber read_number(std::string_view text) {
    FileNumber result;
    if (!file_number.accepts(text)) {
        return result;
    }
    result.kind = FileNumber::too_large;
    std::optional<Decimal> value = Decimal::parse(text, file_number);
    if (!value) {
        return result;
    }
    result.value = *value;
    if (!value->fits_a_field()) {
        return result;
    }
    result.shown = value->format(DecimalFormat::two_decimals, '.');
    result.kind = FileNumber::number;
    return result;
}

// A planform or spacing line, "X =" TAB value: its value, or else why it gives none. Only the
// first character is compared with `letter`. A value too large for a field ends the import.
struct DimensionLine {
    std::optional<Decimal> value;
    std::string error;
};

DimensionLine dimension_line(std::string_view line, char letter, int line_number) {
    if (line.empty() || line[0] != letter) {
        return {std::nullopt, std::string("expected ") + letter + " = string"};
    }
    std::size_t tab = line.find('\t');
    if (tab == std::string_view::npos) {
        return {std::nullopt, "expected TAB between fields"};
    }
    // The value is everything after the TAB: a further field behind it is no number.
    FileNumber value = read_number(line.substr(tab + 1));
    if (value.kind == FileNumber::not_a_number) {
        return {std::nullopt, "expected numeric value"};
    }
    if (value.kind == FileNumber::too_large) {
        throw ImportStopped(line_error(line_number, "number too large").text);
    }
    if (!(value.value > Decimal())) {
        return {std::nullopt, "expected positive value"};
    }
    return {value.value, {}};
}

// A positive value that shows as 0.00 with two decimals: its field would show 0.00, and its file
// would be written back with a 0.00 that no import takes.
bool shows_as_zero(const Decimal& value) {
    return value.hundredths().is_zero();
}

// Says which field's value `text` is 0.00 with two decimals; a field of "" is the size.
std::string zero_error(const std::string& field, std::string_view text) {
    return "expected positive value (" + (field.empty() ? "" : field + " = ") + shown_value(text) +
           " is 0.00 with two decimals)";
}

class Reading {
public:
    Reading(std::string_view bytes, DimensionFile& file)
        : lines_(split_lines(bytes)), file_(file) {}

    void run() {
        DimensionValues& values = file_.values;
        values.extent = DimensionValues::Extent::none;
        if (line(1) != dimension_file_header) {
            throw Refused{line_error(1, std::string("expected ") + dimension_file_header)};
        }
        skip(2, 7);

        int n = 8;
        for (std::size_t k = 0; k < values.planform.size(); ++k, ++n) {
            // A value that shows as 0.00 is refused. A size of 0.00 is no kite: the A field
            // would refill itself and every length scaled from it fail lines later. Any other
            // would be written back as a 0.00 that no import takes. The size's message needs
            // no letter: line 8 is the size.
            const char letter = planform_letters[k].letter;
            values.planform[k] = dimension(n, letter, n == 8 ? "" : std::string(1, letter));
            if (n == 8) {
                values.extent = DimensionValues::Extent::partial;
            }
        }
        skip(22, 27);

        // Only the first character of the spacing labels is compared: "A_A spacing =" is an A.
        values.A_A = dimension(28, 'A', "A_A");
        values.B_B = dimension(29, 'B', "B_B");
        skip(30, 32);

        for (int r = 0; r < 12; ++r) {
            bridle_line(33 + r, 'A', r, values.A_lines[static_cast<std::size_t>(r)]);
        }
        skip(45, 45);
        for (int r = 0; r < 6; ++r) {
            bridle_line(46 + r, 'B', r, values.B_lines[static_cast<std::size_t>(r)]);
        }
        // Lines 52 to 75, the cascade section, are for the reader of the file only.
        values.extent = DimensionValues::Extent::whole;
    }

    // The line under examination when the reading stopped.
    int line_reached() const { return line_reached_; }

    // The file was turned away at its header.
    struct Refused {
        LineMessage message;
    };

private:
    std::string_view line(int n) {
        line_reached_ = n;
        if (n > static_cast<int>(lines_.size())) {
            throw ImportStopped(line_error(n, "unexpected end of file").text);
        }
        return lines_[static_cast<std::size_t>(n - 1)];
    }
    // Lines whose content is not examined must still be there.
    void skip(int first, int last) {
        for (int n = first; n <= last; ++n) {
            line(n);
        }
    }
    void message(int n, const std::string& text) { file_.messages.push_back(line_error(n, text)); }

    // A planform or spacing value, named `field` in the message of one that shows as 0.00.
    std::optional<Decimal> dimension(int n, char letter, const std::string& field) {
        std::string_view text = line(n);
        DimensionLine read = dimension_line(text, letter, n);
        if (!read.value) {
            message(n, read.error);
        } else if (shows_as_zero(*read.value)) {
            message(n, zero_error(field, text.substr(text.find('\t') + 1)));
            read.value.reset();
        }
        return read.value;
    }

    // "A3 =" TAB length TAB " brake line = " TAB flag. A wrong letter or a length that is not
    // a positive number means the file is not what it claims to be, and the reading ends; a
    // missing field or a wrong flag costs only that value.
    void bridle_line(int n, char letter, int r, DimensionValues::Line& out) {
        std::string_view text = line(n);
        if (text.empty() || text[0] != letter) {
            throw ImportStopped(
                line_error(n, std::string("expected ") + letter + " = string").text);
        }
        std::size_t tab = text.find('\t');
        if (tab == std::string_view::npos) {
            return; // fields separated by spaces: the row keeps its values
        }
        std::string_view rest = text.substr(tab + 1);
        tab = rest.find('\t');
        if (tab == std::string_view::npos) {
            message(n, "expected  TAB between fields");
            return;
        }
        FileNumber length = read_number(rest.substr(0, tab));
        if (length.kind == FileNumber::not_a_number) {
            throw ImportStopped(line_error(n, "expected numeric value").text);
        }
        if (length.kind == FileNumber::too_large) {
            throw ImportStopped(line_error(n, "number too large").text);
        }
        if (!(length.value > Decimal())) {
            throw ImportStopped(line_error(n, "expected positive value").text);
        }
        if (shows_as_zero(length.value)) {
            throw ImportStopped(
                line_error(n, zero_error(letter + std::to_string(r + 1), rest.substr(0, tab)))
                    .text);
        }
        out.length = length.value;

        rest = rest.substr(tab + 1);
        tab = rest.find('\t'); // what stands before it, " brake line = ", is a label only
        if (tab == std::string_view::npos) {
            message(n, "expected  TAB between fields");
            return;
        }
        FileNumber flag = read_number(rest.substr(tab + 1));
        if (flag.kind == FileNumber::not_a_number) {
            // Not a number at all: the file is damaged here, not merely out of range.
            throw ImportStopped(line_error(n, "expected  0 or 1 for brake value").text);
        }
        if (flag.kind == FileNumber::number && flag.value.is_zero()) {
            out.brake = 0;
        } else if (flag.kind == FileNumber::number && flag.value == Decimal::from_int(1)) {
            out.brake = 1;
        } else {
            message(n, "expected  0 or 1 for brake value");
        }
    }

    std::vector<std::string_view> lines_;
    DimensionFile& file_;
    int line_reached_ = 0;
};

} // namespace

std::optional<Decimal> parse_file_number(std::string_view text) {
    return Decimal::parse(text, file_number);
}

std::string read_dimension_line(std::string_view line, char letter, int line_number, double& target,
                                char separator, MessageSink& messages) {
    DimensionLine read = dimension_line(line, letter, line_number);
    if (!read.value) {
        messages.show(line_error(line_number, read.error).text);
    }
    return take_reference_value(read.value, target, separator);
}

DimensionFile read_dimension_file(std::string_view bytes) {
    DimensionFile file;
    std::optional<LineMessage> reason;
    if (bytes.size() > max_dimension_file_size) {
        reason = LineMessage{0, "the file is larger than 1 MiB: it is not a dimension file"};
    } else {
        // An editor may put the UTF-8 byte-order mark before a file it saves; it is no part of
        // the text, and a file that is ASCII behind it is read as if it were not there.
        constexpr std::string_view byte_order_mark = "\xEF\xBB\xBF";
        if (bytes.starts_with(byte_order_mark)) {
            bytes.remove_prefix(byte_order_mark.size());
        }
        reason = refusal(bytes);
    }
    if (reason) {
        file.reading = DimensionFile::Reading::refused;
        file.values.extent = DimensionValues::Extent::none;
        file.end = *reason;
        return file;
    }
    Reading reading(bytes, file);
    try {
        reading.run();
    } catch (const Reading::Refused& refused) {
        file.reading = DimensionFile::Reading::refused;
        file.end = refused.message;
    } catch (const ImportStopped& stopped) {
        file.reading = DimensionFile::Reading::stopped;
        file.end = LineMessage{reading.line_reached(), stopped.what()};
    }
    return file;
}

} // namespace dir5
