// Writing and reading trim session files.
#include "files/trim_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <map>
#include <string_view>
#include <system_error>
#include <vector>

#include "files/bounded_read.h"
#include "files/cut_list_csv.h"
#include "files/shown_text.h"

namespace dir5 {
namespace {

// Turns trim sessions into CSV text and back, and finds, numbers and claims the session files
// beside a dimension file. Reading runs from read_trim_file to read_trim_session, where records_of
// cuts the text into records and session_of checks them in order; a problem in the text is thrown
// as a Fault and comes back as a message. The names built by trim_file_name are recognised again
// by session_number, so the two have to change together. Nothing is remembered between calls: the
// folder's listing tells which numbers are taken. Numbers are read with the same point and two
// decimals that number() writes.
constexpr NumberGrammar measured_number{.separator = '.', .most_decimals = 2};

// An absent value becomes an empty field, which number_field reads back as absent, so a line
// measured on one side only survives a save and a read.
std::string number(const std::optional<Decimal>& value) {
    return value ? value->format(DecimalFormat::two_decimals, '.') : "";
}

// A quoted field can hold line breaks, so a record's place in the vector does not give its line in
// the file; the record carries it for the messages.
struct Record {
    int line = 0; // where the record starts in the file, from 1
    std::vector<std::string> fields;
};

// Thrown from any depth of the parsing and caught in read_trim_session alone. The message starts
// with the line, so that read_trim_file can put the file's name before it.
struct Fault {
    std::string message;
};

// RFC 4180 records: a quoted field may hold commas, doubled quotes and line breaks.
std::vector<Record> records_of(const std::string& text) {
    std::vector<Record> records;
    int line = 1;
    std::size_t k = 0;
    while (k < text.size()) {
        Record record{line, {}};
        std::string field;
        bool ended = false;
        // Each pass reads one field. After a comma the loop goes round even at the end of the
        // text, so "a," gives two fields, the second empty.
        while (!ended) {
            // A quote opens a quoted field only as the field's first character; further on it is
            // an ordinary character of the value.
            if (k < text.size() && text[k] == '"' && field.empty()) {
                // Kept because `line` moves on with each break inside the quotes: an unclosed
                // field is reported where it opened, not at the end of the file.
                const int opened = line;
                ++k;
                for (;;) {
                    if (k == text.size()) {
                        throw Fault{"line " + std::to_string(opened) +
                                    ": a quoted field is not closed"};
                    }
                    if (text[k] == '"') {
                        // A doubled quote stands for one and the field goes on; a single one
                        // closes it. "5""6" between quotes, for instance, reads as 5"6.
                        if (k + 1 < text.size() && text[k + 1] == '"') {
                            field += '"';
                            k += 2;
                            continue;
                        }
                        ++k;
                        break;
                    }
                    if (text[k] == '\n') {
                        ++line;
                    }
                    field += text[k++];
                }
                if (k < text.size() && text[k] != ',' && text[k] != '\n' &&
                    text.compare(k, 2, "\r\n") != 0) {
                    throw Fault{"line " + std::to_string(line) +
                                ": text after a quoted field's closing quote"};
                }
            }
            // Reads an unquoted field; after a closing quote it stops at once, since the check
            // above has left only a comma, a line break or the end. A carriage return with no
            // newline after it stays in the value.
            while (k < text.size() && text[k] != ',' && text[k] != '\n' &&
                   text.compare(k, 2, "\r\n") != 0) {
                field += text[k++];
            }
            // What a spreadsheet would take for a formula was written with an apostrophe
            // before it, which is no part of the value.
            record.fields.push_back(plain_text(field));
            field.clear();
            if (k < text.size() && text[k] == ',') {
                ++k;
                continue;
            }
            // A carriage return seen here is known to have its newline, so both are skipped. At
            // the end of the text k goes one past it, which the outer condition allows for.
            k += k < text.size() && text[k] == '\r' ? 2 : 1;
            ++line;
            ended = true;
        }
        // A blank line, as an editor may leave at the end, is no record.
        if (record.fields != std::vector<std::string>{""}) {
            records.push_back(std::move(record));
        }
    }
    return records;
}

std::string at(const Record& record) {
    return "line " + std::to_string(record.line) + ": ";
}

bool is_header(const Record& record) {
    return record.fields == std::vector<std::string>{"line", "left", "right"};
}

// An empty field is a value that was not measured and gives none; only text that is there and does
// not parse or fit is a Fault. `what` names the value in the message.
std::optional<Decimal> number_field(const Record& record, const std::string& text,
                                    const std::string& what) {
    if (text.empty()) {
        return std::nullopt;
    }
    std::optional<Decimal> value = Decimal::parse(text, measured_number);
    if (!value || !value->fits_a_field()) {
        throw Fault{at(record) + "\"" + shown_value(text) + "\" is not a number for " + what +
                    " (digits with a decimal point, at most two decimals)"};
    }
    return value;
}

// The four rows that open a session file, in their order, each a name and one value.
const char* const session_rows[] = {"date", "flight_hours", "note", "tension_daN"};

TrimSession session_of(const std::vector<Record>& records) {
    TrimSession session;
    if (records.empty()) {
        throw Fault{"line 1: the file is empty; expected the header \"line,left,right\""};
    }
    std::size_t next = 0;
    // The opening rows are left out as a whole or present as a whole: a file that begins with the
    // header has no date, hours, note or tension, and one that begins with "date" needs all four.
    if (!is_header(records[0])) {
        for (const char* name : session_rows) {
            if (next == records.size() || records[next].fields.size() != 2 ||
                records[next].fields[0] != name) {
                // When the rows run out, no record is left to point at, so the message names the
                // last one there is.
                const Record& where = next == records.size() ? records.back() : records[next];
                throw Fault{at(where) + "expected \"" + name + ",VALUE\"" +
                            (next == 0 ? " or the header \"line,left,right\"" : "")};
            }
            const std::string& value = records[next].fields[1];
            // The position chooses the member, so these branches have to follow the order of
            // session_rows.
            if (next == 0) {
                session.date = value;
            } else if (next == 1) {
                session.flight_hours = number_field(records[next], value, "the flight hours");
            } else if (next == 2) {
                session.note = value;
            } else {
                session.tension = number_field(records[next], value, "the tension in daN");
            }
            ++next;
        }
        if (next == records.size() || !is_header(records[next])) {
            throw Fault{at(records[next == records.size() ? next - 1 : next]) +
                        "expected the header \"line,left,right\""};
        }
    }
    std::map<std::string, int> seen; // line name to the file's line where it was measured
    // `next` is at the header here, index 0 without the opening rows and 4 with them; the
    // increment steps over it to the first measured line.
    for (++next; next < records.size(); ++next) {
        const Record& record = records[next];
        if (record.fields.size() != 3) {
            throw Fault{at(record) + "expected 3 fields (line,left,right), found " +
                        std::to_string(record.fields.size())};
        }
        const std::string& name = record.fields[0];
        if (name.empty()) {
            throw Fault{at(record) + "the line's name is empty"};
        }
        // Refused rather than overwritten: of two measurements of one line, nothing tells which
        // one counts.
        if (const auto first = seen.find(name); first != seen.end()) {
            throw Fault{at(record) + "\"" + shown_value(name) +
                        "\" is measured twice (first on line " + std::to_string(first->second) +
                        ")"};
        }
        seen[name] = record.line;
        session.lines.push_back({name, number_field(record, record.fields[1], name + " left"),
                                 number_field(record, record.fields[2], name + " right")});
    }
    return session;
}

} // namespace

// "kite.DIR5.txt" loses its last four characters and becomes "kite.DIR5.trim.csv"; a name without
// that ending is kept whole, so "kite.txt" becomes "kite.txt.DIR5.trim.csv".
std::string trim_file_name(const std::string& dimension_file) {
    const std::string ending = ".DIR5.txt";
    if (dimension_file.size() >= ending.size() &&
        dimension_file.compare(dimension_file.size() - ending.size(), ending.size(), ending) == 0) {
        return dimension_file.substr(0, dimension_file.size() - 4) + ".trim.csv";
    }
    return dimension_file + ".DIR5.trim.csv";
}

std::string trim_file_name(const std::string& dimension_file, long long number) {
    const std::string first = trim_file_name(dimension_file);
    if (number <= 1) {
        return first;
    }
    // "kite.DIR5.trim.csv" becomes "kite.DIR5.trim-2.csv".
    return first.substr(0, first.size() - 4) + "-" + std::to_string(number) + ".csv";
}

namespace {

// The number of a session file's name among the sessions of `first` ("kite.DIR5.trim.csv"),
// or 0 when it is none of them.
long long session_number(const std::string& name, const std::string& first) {
    if (name == first) {
        return 1;
    }
    const std::string stem = first.substr(0, first.size() - 4) + "-";
    // The name has to be longer than stem and ending together, which leaves at least one character
    // between them and keeps the subtraction below from wrapping around.
    if (name.size() <= stem.size() + 4 || name.compare(0, stem.size(), stem) != 0 ||
        name.compare(name.size() - 4, 4, ".csv") != 0) {
        return 0;
    }
    const std::string digits = name.substr(stem.size(), name.size() - stem.size() - 4);
    // With a leading zero refused, one number has one name: "trim-02" is no session. The length
    // and the digits are checked before std::stoll, which throws on text it cannot convert or that
    // is out of range.
    if (digits.empty() || digits.size() > most_trim_number_digits || digits[0] == '0' ||
        !std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; })) {
        return 0;
    }
    const long long number = std::stoll(digits);
    // The first session has no number in its name, so "kite.DIR5.trim-1.csv" is none of the
    // sessions.
    return number >= 2 ? number : 0;
}

} // namespace

namespace {

// The session files beside `dimension_file`, by number, not yet read.
std::vector<TrimSessionFile> session_files(const std::filesystem::path& dimension_file) {
    namespace fs = std::filesystem;
    std::vector<TrimSessionFile> found;
    const std::string first = trim_file_name(dimension_file.filename().string());
    const fs::path folder =
        dimension_file.has_parent_path() ? dimension_file.parent_path() : fs::path(".");
    std::error_code error;
    // The error code keeps the iterator from throwing: a folder that cannot be opened, or read to
    // its end, gives the sessions found until then.
    for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
        const long long number = session_number(it->path().filename().string(), first);
        if (number > 0) {
            found.push_back({it->path(), number, {}});
        }
    }
    // A folder lists its entries in no set order; next_trim_number relies on the largest number
    // being last.
    std::sort(found.begin(), found.end(), [](const TrimSessionFile& a, const TrimSessionFile& b) {
        return a.number < b.number;
    });
    return found;
}

} // namespace

// A file that cannot be read stays in the list, with the reason in its `read`, so one bad session
// does not hide the others.
std::vector<TrimSessionFile> trim_sessions_beside(const std::filesystem::path& dimension_file) {
    std::vector<TrimSessionFile> found = session_files(dimension_file);
    for (TrimSessionFile& file : found) {
        file.read = read_trim_file(file.path);
    }
    return found;
}

// One past the largest number, with gaps left alone: after sessions 1, 2 and 5 comes 6, so the
// numbers keep the order in which sessions were claimed.
long long next_trim_number(const std::filesystem::path& dimension_file) {
    const std::vector<TrimSessionFile> found = session_files(dimension_file);
    return found.empty() ? 1 : found.back().number + 1;
}

ClaimedTrimFile claim_next_trim_file(const std::filesystem::path& dimension_file) {
    const std::string folder =
        dimension_file.has_parent_path() ? dimension_file.parent_path().string() + "/" : "";
    const std::string name = dimension_file.filename().string();
    // The listing only gives a starting point; the open call below decides whether a name is free.
    for (long long number = next_trim_number(dimension_file);; ++number) {
        const std::filesystem::path path = folder + trim_file_name(name, number);
        if (number > largest_trim_number) {
            return {{},
                    "the session cannot be numbered: the file " +
                        shown_name(trim_file_name(dimension_file.string(), largest_trim_number)) +
                        " is the last session of this kite"};
        }
        // O_EXCL makes the file only where no file, folder or link of that name is, in one
        // step: a session saved by another program in the meantime keeps its file.
        const int descriptor = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (descriptor >= 0) {
            ::close(descriptor);
            // The empty file stays behind to hold the name until the session is written; read
            // before that, it is reported as empty.
            return {path, ""};
        }
        // A name taken since the listing leads on to the next number; any other error ends the
        // search.
        if (errno != EEXIST) {
            return {{},
                    "the file " + shown_name(path) +
                        " could not be saved: " + std::generic_category().message(errno)};
        }
    }
}

// The four opening rows are written even when their values are absent, because session_of expects
// each of them by position and name.
std::string trim_session_csv(const TrimSession& session) {
    std::vector<std::vector<std::string>> rows = {
        {"date", session.date},    {"flight_hours", number(session.flight_hours)},
        {"note", session.note},    {"tension_daN", number(session.tension)},
        {"line", "left", "right"},
    };
    for (const MeasuredLine& line : session.lines) {
        rows.push_back({line.line, number(line.left), number(line.right)});
    }
    return csv_text(rows);
}

TrimFileRead read_trim_session(const std::string& text) {
    // A spreadsheet saves its CSV with the UTF-8 byte order mark before it, as an editor may
    // a dimension file; it is no part of the first field.
    constexpr std::string_view byte_order_mark = "\xEF\xBB\xBF";
    const std::string_view bytes = text;
    try {
        return {session_of(records_of(std::string(bytes.starts_with(byte_order_mark)
                                                      ? bytes.substr(byte_order_mark.size())
                                                      : bytes))),
                ""};
    } catch (const Fault& fault) {
        return {std::nullopt, fault.message};
    }
}

TrimFileRead read_trim_file(const std::filesystem::path& path) {
    auto cannot_read = [&](const std::string& reason) {
        return TrimFileRead{std::nullopt,
                            "the trim file " + shown_name(path) + " cannot be read: " + reason};
    };
    // A session file is always a file of its own beside the dimension file: a FIFO planted
    // under its name is refused, not waited on.
    const BoundedRead bounded = read_bounded(path, max_trim_file_size, ReadableKinds::regular_only);
    if (!bounded.bytes) {
        return cannot_read(bounded.reason);
    }
    const std::string& bytes = *bounded.bytes;
    // A file of exactly the largest size is still accepted.
    if (bytes.size() > max_trim_file_size) {
        return cannot_read("it is larger than " + std::to_string(max_trim_file_size) + " bytes");
    }
    TrimFileRead read = read_trim_session(bytes);
    if (!read.session) {
        read.message = "the trim file " + shown_name(path) + ", " + read.message;
    }
    return read;
}

// Each row fills all eight columns, an absent number as an empty cell, so that the later values
// stay under their headings.
std::string trim_report_csv(const TrimTable& table) {
    std::vector<std::vector<std::string>> rows = {{"line", "design", "left", "right",
                                                   "left_deviation", "right_deviation",
                                                   "left_right", "suggestion"}};
    for (const TrimRow& row : table.rows) {
        rows.push_back({row.line, number(row.design), number(row.left), number(row.right),
                        number(row.left_deviation), number(row.right_deviation),
                        number(row.left_right), row.suggestion});
    }
    return csv_text(rows);
}

} // namespace dir5
