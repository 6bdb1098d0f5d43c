// The dimension file reader: turns the bytes of a ".DIR5.txt" file into the values it gives a
// design and the messages its lines earned, with no design in reach; and the import, which
// has a design adopt what was read and shows the messages.
#pragma once

#include <cstddef>
#include <filesystem>
#include <istream>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

#include "files/dimension_file.h"
#include "files/message_sink.h"
#include "model/decimal.h"

namespace dir5 {

// Only the import below has a design adopt the file; the reading knows none.
class Design;

// A dimension file is 75 short lines: anything far beyond these sizes is not one.
inline constexpr std::size_t max_dimension_file_size = 1024 * 1024;
inline constexpr std::size_t max_dimension_line_length = 4096;

enum class ImportOutcome {
    complete, // every line read; the design is re-based on the file and recomputed
    refused,  // the file was turned away before any value was read: nothing changed
    stopped,  // the import ended inside the file: the design was put back as it was before
};

struct ImportResult {
    ImportOutcome outcome = ImportOutcome::complete;
    int messages = 0; // the messages shown, line errors that let the import go on included
    // Complete and without a single line error.
    bool clean() const { return outcome == ImportOutcome::complete && messages == 0; }
};

// Ends an import: the text is the message that tells the user why.
class ImportStopped : public std::runtime_error {
public:
    explicit ImportStopped(const std::string& message) : std::runtime_error(message) {}
};

// A number as dimension files write it: an optional "-", digits and at most one decimal
// separator, which may be "." or ","; files never group digits, so a file from a colleague
// under the other separator reads as written. A text holding both is not a number.
std::optional<Decimal> parse_file_number(std::string_view text);

// Reads one planform or spacing line, "X =" TAB value. On success `target` (a reference value)
// takes the line's value at full precision and the result is that value in two decimals with
// `separator`. On a line error the message names line `line_number`, `target` stays as it was,
// and the result is the target's current value as a plain number ("150", "106.07"), so that
// the field shows the value in force. Only the first character of the line is compared with
// `letter`, so "A_A spacing =" passes as "A". A value too large for a field throws
// ImportStopped.
std::string read_dimension_line(std::string_view line, char letter, int line_number, double& target,
                                char separator, MessageSink& messages);

// Reads a file given as its bytes, lines 1 to 51. The file is refused when it is larger than
// max_dimension_file_size, holds a line longer than max_dimension_line_length, a NUL byte or a
// character that is not ASCII (a UTF-8 byte-order mark at its start is passed over), or does
// not start with the header line. A line error costs the value of its line and the reading
// goes on; a fatal line or a file that ends before line 51 stops it, with the values read
// until then. A value that shows as 0.00 with two decimals, which its file could not be
// written back with, is refused as a value that is not positive, naming its field.
DimensionFile read_dimension_file(std::string_view bytes);

// Imports a file given as its bytes: reads it and has the design adopt it. A refused file
// changes nothing. Line errors cost their value and the import goes on; a fatal line, a file
// that ends before line 51 or a value too large to compute with leaves the design exactly as
// it was, its plot drawn again. Then the messages go to `messages` in the order of the file,
// up to the line where the import stopped, and last the reason it stopped.
ImportResult import_dimension_text(std::string_view bytes, Design& design, MessageSink& messages);

// What an import may read from. The window takes regular files only, since a FIFO or a
// device could hold it up for ever; the command line reads whatever it is given.
enum class ImportSource { regular_file, any_file };

// Reads the file at `path` (never more than the size limit) and imports it as above. A file
// that cannot be read is refused with a message naming it and the reason; with
// ImportSource::regular_file so is anything but a regular file, at once and without waiting
// for it.
ImportResult import_dimension_file(const std::filesystem::path& path, Design& design,
                                   MessageSink& messages,
                                   ImportSource source = ImportSource::any_file);

// The same for a stream (standard input), named `name` in its messages.
ImportResult import_dimension_stream(std::istream& in, const std::string& name, Design& design,
                                     MessageSink& messages);

} // namespace dir5
