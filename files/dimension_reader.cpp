// The dimension file reader.
#include "files/dimension_reader.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <vector>

#include "files/dimension_writer.h"
#include "files/shown_text.h"
#include "model/arithmetic_failure.h"

namespace dir5 {
namespace {

std::string line_message(int line_number, const std::string& text) {
    return "error line " + std::to_string(line_number) + " : " + text;
}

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

// The reasons to turn a file away before reading a single value of it. Lines are counted as
// the import counts them, so the message can name the line.
std::optional<std::string> refusal(std::string_view bytes) {
    if (bytes.size() > max_dimension_file_size) {
        return "the file is larger than 1 MiB: it is not a dimension file";
    }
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
            return line_message(line_number, "NUL byte: the file is not a text file");
        }
        if (c > 127) {
            return line_message(line_number, "character that is not ASCII");
        }
        // The CR of a CR LF break is no part of the line's text.
        bool break_follows = c == '\r' && (k + 1 == bytes.size() || bytes[k + 1] == '\n');
        if (!break_follows && ++line_length > max_dimension_line_length) {
            return line_message(line_number, "line longer than 4096 characters");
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

// Changes the separator of a text written with ".".
std::string with_separator(std::string text, char separator) {
    for (char& c : text) {
        c = c == '.' ? separator : c;
    }
    return text;
}

class Import {
public:
    Import(std::string_view bytes, Design& design, MessageSink& messages)
        : lines_(split_lines(bytes)), design_(design), messages_(messages),
          separator_(design.separator()) {}

    void run() {
        if (line(1) != dimension_file_header) {
            throw Refused{line_message(1, std::string("expected ") + dimension_file_header)};
        }
        skip(2, 7);

        // The planform. The file's A becomes the reference size before the A field is
        // written, so the change of A that the write runs derives the planform at the file's
        // own size; B to T then take their values and their reference values from the file.
        int n = 8;
        for (const PlanformLetter& letter : planform_letters) {
            double& ref = design_.values().planform.*letter.ref;
            const double previous = ref;
            std::string text =
                read_dimension_line(line(n), letter.letter, n, ref, separator_, messages_);
            if (n == 8 && Decimal::parse_or_fail(text, separator_).is_zero()) {
                // A size that shows as 0.00 is no kite: the A field would refill itself and
                // every length scaled from it fail lines later. The line itself is the error.
                ref = previous;
                message(n, "expected positive value (" +
                               shown_value(line(n).substr(line(n).find('\t') + 1)) +
                               " is 0.00 with two decimals)");
                text = Decimal::from_double(previous).plain(separator_);
            }
            // The fields A to T are numbered in the order of the file's lines.
            write(static_cast<FieldId>(&letter - planform_letters), text, n);
            ++n;
        }
        // The surface follows the imported planform, not the one that the change of A
        // derived before B and D were read.
        computing(21, [&] {
            Decimal area = (design_.value(FieldId::B) + design_.value(FieldId::D)) *
                           design_.value(FieldId::A) / Decimal::from_int(10000);
            design_.set_text(FieldId::surface, design_.format(area, DecimalFormat::surface));
        });
        // The file holds no primary that the import takes (its cascade section is for the
        // reader), and what the primary fields showed belongs to the design from before: the
        // cascade starts from the start-up primaries at the file's size, as a fresh start-up
        // shows them once this A is typed. So one file always gives one design.
        computing(8, [&] {
            Decimal scale = design_.value(FieldId::A) / Decimal::from_double(start_up_primary_size);
            std::string primary = design_.format(scale * Decimal::from_double(start_up_primary));
            write(FieldId::A_pri, primary, 8);
            write(FieldId::B_pri, primary, 8);
        });
        skip(22, 27);

        // Only the first character of the spacing labels is compared: "A_A spacing =" is an A.
        design_.set_text(FieldId::A_A,
                         read_dimension_line(line(28), 'A', 28, design_.values().planform.ref_A_A,
                                             separator_, messages_));
        design_.set_text(FieldId::B_B,
                         read_dimension_line(line(29), 'B', 29, design_.values().planform.ref_B_B,
                                             separator_, messages_));
        skip(30, 32);

        for (int r = 0; r < 12; ++r) {
            bridle_line(33 + r, 'A', r);
        }
        skip(45, 45);
        for (int r = 0; r < 6; ++r) {
            bridle_line(46 + r, 'B', r);
        }
        // Lines 52 to 75, the cascade section, are for the reader of the file only.

        // Re-base: the primaries and the relative lengths are taken again from what the
        // fields show, so that a later change of A scales the imported bridle.
        computing(51, [&] {
            BridleSet& bridles = design_.values().bridles;
            bridles.A_pri_ref = design_.value(FieldId::A_pri).to_double();
            bridles.B_pri_ref = design_.value(FieldId::B_pri).to_double();
            for (int r = 0; r < 12; ++r) {
                bridles.A_rel[static_cast<std::size_t>(r)] =
                    design_.value(A_length_id(r)).to_double();
            }
            for (int r = 0; r < 6; ++r) {
                bridles.B_rel[static_cast<std::size_t>(r)] =
                    design_.value(B_length_id(r)).to_double();
            }
        });
        design_.recompute();
    }

    // The file was turned away at its header: nothing was written yet.
    struct Refused {
        std::string message;
    };

private:
    std::string_view line(int n) const {
        if (n > static_cast<int>(lines_.size())) {
            throw ImportStopped(line_message(n, "unexpected end of file"));
        }
        return lines_[static_cast<std::size_t>(n - 1)];
    }
    // Lines whose content is not examined must still be there.
    void skip(int first, int last) const {
        for (int n = first; n <= last; ++n) {
            line(n);
        }
    }
    void message(int n, const std::string& text) { messages_.show(line_message(n, text)); }

    // Writes a field as the user would type it. A value the design cannot be derived at (it
    // would scale a length beyond the range of the decimal numbers) leaves the design as it
    // was before the write, and the import cannot go on from there.
    void write(FieldId id, const std::string& text, int n) {
        if (!design_.set_text(id, text)) {
            throw ImportStopped(line_message(n, "number too large"));
        }
    }

    // The import's own arithmetic: a value beyond the range of the decimal numbers ends it.
    template <typename Step> void computing(int n, Step step) {
        try {
            step();
        } catch (const ArithmeticFailure&) {
            throw ImportStopped(line_message(n, "number too large"));
        }
    }

    // "A3 =" TAB length TAB " brake line = " TAB flag. A wrong letter or a length that is not
    // a positive number means the file is not what it claims to be, and the import ends; a
    // missing field or a wrong flag costs only that value.
    void bridle_line(int n, char letter, int r) {
        std::string_view text = line(n);
        bool a_row = letter == 'A';
        if (text.empty() || text[0] != letter) {
            throw ImportStopped(line_message(n, std::string("expected ") + letter + " = string"));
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
            throw ImportStopped(line_message(n, "expected numeric value"));
        }
        if (length.kind == FileNumber::too_large) {
            throw ImportStopped(line_message(n, "number too large"));
        }
        if (!(length.value > Decimal())) {
            throw ImportStopped(line_message(n, "expected positive value"));
        }
        // The field's change handling shows the length with two decimals and stores the
        // row's relative length from it; the standard length is kept aside for the mode
        // switch and the export.
        std::size_t k = static_cast<std::size_t>(r);
        write(a_row ? A_length_id(r) : B_length_id(r), length.value.plain(separator_), n);
        double standard = Decimal::parse_or_fail(length.shown, '.').to_double();
        BridleSet& bridles = design_.values().bridles;
        (a_row ? bridles.A_std[k] : bridles.B_std[k]) = standard;

        rest = rest.substr(tab + 1);
        tab = rest.find('\t'); // what stands before it, " brake line = ", is a label only
        if (tab == std::string_view::npos) {
            message(n, "expected  TAB between fields");
            return;
        }
        FileNumber flag = read_number(rest.substr(tab + 1));
        if (flag.kind == FileNumber::not_a_number) {
            // Not a number at all: the file is damaged here, not merely out of range.
            throw ImportStopped(line_message(n, "expected  0 or 1 for brake value"));
        }
        CheckId box = a_row ? Check_brake_A_id(r) : Check_brake_B_id(r);
        if (flag.kind == FileNumber::number && flag.value.is_zero()) {
            design_.set_check(box, 0);
        } else if (flag.kind == FileNumber::number && flag.value == Decimal::from_int(1)) {
            design_.set_check(box, 1);
        } else {
            message(n, "expected  0 or 1 for brake value");
        }
    }

    std::vector<std::string_view> lines_;
    Design& design_;
    MessageSink& messages_;
    char separator_;
};

} // namespace

std::optional<Decimal> parse_file_number(std::string_view text) {
    FileNumber number = read_number(text);
    if (number.kind == FileNumber::not_a_number) {
        return std::nullopt;
    }
    return Decimal::parse(text, text.find(',') != std::string_view::npos ? ',' : '.');
}

std::string read_dimension_line(std::string_view line, char letter, int line_number, double& target,
                                char separator, MessageSink& messages) {
    // What the field shows when the line fails: the value in force, as a plain number.
    auto fallback = [&](const char* text) {
        messages.show(line_message(line_number, text));
        return Decimal::from_double(target).plain(separator);
    };
    if (line.empty() || line[0] != letter) {
        return fallback((std::string("expected ") + letter + " = string").c_str());
    }
    std::size_t tab = line.find('\t');
    if (tab == std::string_view::npos) {
        return fallback("expected TAB between fields");
    }
    // The value is everything after the TAB: a further field behind it is no number.
    FileNumber value = read_number(line.substr(tab + 1));
    if (value.kind == FileNumber::not_a_number) {
        return fallback("expected numeric value");
    }
    if (value.kind == FileNumber::too_large) {
        throw ImportStopped(line_message(line_number, "number too large"));
    }
    if (!(value.value > Decimal())) {
        return fallback("expected positive value");
    }
    target = value.value.to_double();
    return with_separator(value.shown, separator);
}

ImportResult import_dimension_text(std::string_view bytes, Design& design, MessageSink& messages) {
    CountingSink counted(messages);
    if (std::optional<std::string> reason = refusal(bytes)) {
        counted.show(*reason);
        return {ImportOutcome::refused, counted.count};
    }
    // All or nothing: every write below runs the handling a user's edit would run, and a file
    // that fails halfway must not leave the design half replaced.
    const DesignState before = design.state();
    Import import(bytes, design, counted);
    try {
        import.run();
    } catch (const Import::Refused& refused) {
        counted.show(refused.message);
        return {ImportOutcome::refused, counted.count};
    } catch (const ImportStopped& stopped) {
        design.restore(before);
        design.redraw();
        counted.show(stopped.what());
        return {ImportOutcome::stopped, counted.count};
    } catch (const ArithmeticFailure& failure) {
        design.restore(before);
        design.redraw();
        counted.show(std::string("the file cannot be imported: ") + failure.what());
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
    const bool regular_only = source == ImportSource::regular_file;
    // Opening a FIFO for reading waits for a writer unless it is asked not to.
    int descriptor =
        ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | (regular_only ? O_NONBLOCK : 0));
    if (descriptor < 0) {
        return cannot_read(std::strerror(errno));
    }
    struct stat info {};
    std::string refusal;
    if (::fstat(descriptor, &info) != 0) {
        refusal = std::strerror(errno);
    } else if (S_ISDIR(info.st_mode)) {
        refusal = "it is a folder";
    } else if (regular_only && !S_ISREG(info.st_mode)) {
        refusal = S_ISFIFO(info.st_mode) ? "it is not a regular file but a FIFO"
                                         : "it is not a regular file but a device";
    }
    if (!refusal.empty()) {
        ::close(descriptor);
        return cannot_read(refusal);
    }
    // One byte beyond the limit is enough to refuse the file; nothing more is read. A file
    // is a few kilobytes: it is read in pieces, not into a buffer of the largest size.
    std::string bytes;
    char piece[16384];
    while (bytes.size() <= max_dimension_file_size) {
        const std::size_t wanted =
            std::min(sizeof piece, max_dimension_file_size + 1 - bytes.size());
        ssize_t n = ::read(descriptor, piece, wanted);
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n < 0) {
            int error = errno;
            ::close(descriptor);
            return cannot_read(std::strerror(error));
        }
        if (n == 0) {
            break;
        }
        bytes.append(piece, static_cast<std::size_t>(n));
    }
    ::close(descriptor);
    return import_dimension_text(bytes, design, messages);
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
