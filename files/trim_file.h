// A trim session's file, kept beside the dimension file, and the table it gives as CSV.
#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "model/trim_table.h"

namespace dir5 {

// The session file of a dimension file: "kite.DIR5.txt" gives "kite.DIR5.trim.csv", any other
// name gets ".DIR5.trim.csv" added.
std::string trim_file_name(const std::string& dimension_file);

// The sessions of one kite are numbered in the order they were first saved: the first is
// trim_file_name's, the n-th (n >= 2) "kite.DIR5.trim-n.csv" beside it.
std::string trim_file_name(const std::string& dimension_file, long long number);

// A session's number has at most this many digits, "-999999999999999999" the last one: far
// more sessions than a kite will ever fly, and every one of them a number without rounding.
inline constexpr std::size_t most_trim_number_digits = 18;
inline constexpr long long largest_trim_number = 999'999'999'999'999'999;

// A session as CSV with the decimal point, lines ended by CR LF: four rows "date", "flight_hours",
// "note", "tension_daN" with their value, then the header "line,left,right" and one row per
// measured line in cm (an empty field for a side not measured, or an unknown value).
std::string trim_session_csv(const TrimSession& session);

// What a read gave: the whole session, or nothing and the message naming the file's line.
struct TrimFileRead {
    std::optional<TrimSession> session;
    std::string message;
};

// Reads a session file, or a plain table of measurements that starts with the header
// "line,left,right" (a session without date, hours, note or tension). Lengths and numbers are
// digits with the decimal point and at most two decimals; LF or CR LF line ends. Any fault
// gives no session at all.
TrimFileRead read_trim_session(const std::string& text);

// A session's file is a few hundred bytes; anything beyond this is no session.
inline constexpr std::size_t max_trim_file_size = 1 << 20;

// The same from a file: a folder, a file that cannot be read or one larger than
// max_trim_file_size gives no session and says why, naming the file.
TrimFileRead read_trim_file(const std::filesystem::path& path);

// A session file found beside a dimension file, and what it reads as.
struct TrimSessionFile {
    std::filesystem::path path;
    long long number = 1;
    TrimFileRead read;
};

// Every session file of `dimension_file` in its folder, in the order of their numbers; a file
// of such a name that is no session is listed with its message. None when the folder cannot
// be read.
std::vector<TrimSessionFile> trim_sessions_beside(const std::filesystem::path& dimension_file);

// The number of the next session of `dimension_file`: one past the highest in its folder,
// however many digits that one has.
long long next_trim_number(const std::filesystem::path& dimension_file);

// The file of a new session, made empty beside `dimension_file` so that no other save takes
// its name before the session is saved into it: next_trim_number's, or the first number after
// it whose name nothing in the folder has (a file of that name that is not listed, a folder,
// a link). Its path, or no path and the message why none could be made.
struct ClaimedTrimFile {
    std::filesystem::path path;
    std::string message;
};
ClaimedTrimFile claim_next_trim_file(const std::filesystem::path& dimension_file);

// The deviation table as CSV: `line,design,left,right,left_deviation,right_deviation,
// left_right,suggestion`, in cm with two decimals, empty where a side was not measured.
std::string trim_report_csv(const TrimTable& table);

} // namespace dir5
