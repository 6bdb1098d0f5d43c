// How a value or a name from outside appears in a message: short, and always on one line.
#pragma once

#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>

namespace dir5 {

// The most characters of a value or a name that a message repeats.
inline constexpr std::size_t max_shown_characters = 60;

// A value as a message repeats it: control characters written as escapes ("\n", "\t",
// "\x1b"), so that neither a line break nor a terminal's escape sequence gets through, and a
// value longer than max_shown_characters cut after them with "...".
std::string shown_value(std::string_view text);

// A file name the same way, cut at its start instead ("...", then its last characters), since
// the end of a path is the part that tells one file from another.
std::string shown_name(const std::filesystem::path& name);

} // namespace dir5
