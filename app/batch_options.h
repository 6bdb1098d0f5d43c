// The options of the batch mode in one table, which the parser, the run, --help and the
// manual page's check all read.
#pragma once

#include <istream>
#include <optional>
#include <ostream>
#include <span>
#include <string>
#include <string_view>

#include "app/batch.h"
#include "files/message_sink.h"
#include "model/decimal.h"
#include "model/design_state.h"
#include "model/trim_table.h"

namespace dir5 {

class Design;
struct Exporter;

// Messages on standard error, one line each, counted.
class StreamSink : public MessageSink {
public:
    explicit StreamSink(std::ostream& err) : err_(err) {}
    void show(const std::string& text) override;
    int count = 0;

private:
    std::ostream& err_;
};

// What the options work on while a batch run applies them.
struct BatchRun {
    Design& design;
    StreamSink& messages;
    std::istream& in;  // standard input, for --import -
    std::ostream& out; // standard output, for an output to "-"
    // What the printed pages need: --paper, --pattern-pdf-single, the design's file (the sheet
    // names it; "" for none, or for standard input) and the window library's painter.
    WriteOptions write;
    // The design compared with, as its file gives it, and the difference allowed.
    std::optional<DesignState> other;
    Decimal compare_tolerance;
    // The lines measured after flying, beside the finished design.
    std::optional<TrimTable> trim;
};

// The parts of the usage text, in its order: each begins a line of the synopsis, and the help
// lines of one part share a column.
enum class UsagePart {
    start,    // what the design starts from, and its size and mode
    fields,   // what is typed into the bridle's fields
    cut_list, // the cut list's allowances
    sail,     // the sail pattern's allowances and layout
    paper,    // how the printed pattern is laid out
    outputs,  // the files written, one per row of the exporter table
    compare,  // the design beside another one, once every file is written
    family,   // the files of many sizes at once
    trim,     // the lines as measured after flying, beside the finished design
};

// What an option's value names: "-" or a name of a standard stream is that stream.
enum class StandardStream { none, output, input };

// A file an option's value names, read or written by the run.
enum class FileUse { none, read, written };

struct BatchOption {
    std::string name;  // "--size"
    std::string value; // what follows it in the usage ("FILE", "A", "V"); "" for a flag
    std::string help;  // its line in --help
    UsagePart part;
    // Why the given value is refused, or nothing. Every check runs before anything else.
    std::optional<std::string> (*check)(const BatchOption& option, const std::string& value);
    // The option's step, run in the table's order once every check passed: the design's own
    // operation, or the file written. False when the run stops there.
    bool (*apply)(BatchRun& run, const BatchOption& option, const std::string& value);
    const Exporter* exporter = nullptr; // the row an output writes, else none
    FileUse file = FileUse::none;
    StandardStream standard_stream = StandardStream::none;
    // The option it needs, and what the refusal says after "--out needs --family SIZES".
    const char* needs = nullptr;
    const char* needs_why = "";
    // For one design only: a family of sizes cannot take it.
    bool one_design = false;
    // A run with it has something to do without any file of the exporter table.
    bool runs_alone = false;
};

// Every option of the batch mode after --batch, in the order they take effect: the design's
// options first, then one output per row of the exporter table, then the comparison.
std::span<const BatchOption> batch_options();

// The option named `name`, or nullptr.
const BatchOption* find_option(std::string_view name);

// As the synopsis writes it: "--size A", "--export FILE|-" for an output that may go to
// standard output.
std::string option_synopsis(const BatchOption& option);

// The text of --help.
void usage(std::ostream& out);

} // namespace dir5
