// The command line: the design run without a window, from options to a dimension file.
#pragma once

#include <istream>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "exporters/exporter_table.h"

namespace dir5 {

// True when the arguments ask for the command line rather than the window: --batch, --help,
// --version, or any option of the batch mode (which then gets its answer from run_batch
// instead of being taken for a file to open).
bool is_batch_command(int argc, char** argv);

// Runs the command line with the decimal separator of the user's locale, writing to standard
// output and standard error. The result is the program's exit status: 0 when all went well,
// 1 when a message was shown (the import's, or a file that could not be written; after any
// message of the import nothing is written), 2 when the command line itself was refused
// (nothing was run then).
// `pages` paints the printed pages (the window library's painter, which the program loads only
// for a run that asks for one), or none.
int run_batch(int argc, char** argv, PagePainter pages = nullptr);

// The same with everything from outside given: the arguments after the program's name, the
// locale's decimal separator, standard input (for --import -) and the two output streams;
// `progress`: a family tells on `err` how far it is.
int run_batch(const std::vector<std::string>& arguments, char locale_separator, std::istream& in,
              std::ostream& out, std::ostream& err, PagePainter pages = nullptr,
              bool progress = false);
// The same reading the program's own standard input.
int run_batch(const std::vector<std::string>& arguments, char locale_separator, std::ostream& out,
              std::ostream& err);

// The arguments of the window, once the toolkit has taken its own out: nothing, or the one
// dimension file to import ("--" before it when its name starts with "-"). An unknown option
// or a second file is refused with the message and the usage text on `err`, and an exit
// status of 2 for the program.
struct WindowArguments {
    std::optional<std::string> file;
    int exit_status = 0; // 0: open the window
};
WindowArguments window_arguments(const std::vector<std::string>& arguments, std::ostream& err);

} // namespace dir5
