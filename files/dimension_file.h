// A dimension file as read: the values it gives a design and what its lines earned.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "model/dimension_values.h"

namespace dir5 {

// A message for the user, with the line of the file it belongs to (0: the file as a whole).
struct LineMessage {
    int line = 0;
    std::string text;
    bool operator==(const LineMessage&) const = default;
};

// "error line 9 : expected TAB between fields": a message about line `line`.
inline LineMessage line_error(int line, const std::string& what) {
    return {line, "error line " + std::to_string(line) + " : " + what};
}

struct DimensionFile {
    enum class Reading {
        complete, // read to line 51
        refused,  // turned away before any value was read
        stopped,  // a fatal line, or the file ended before line 51
    } reading = Reading::complete;
    DimensionValues values;
    // The line errors that let the reading go on, in the order of the file.
    std::vector<LineMessage> messages;
    // Why the file was refused or the reading stopped.
    std::optional<LineMessage> end;
};

} // namespace dir5
