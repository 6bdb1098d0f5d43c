// The command line: the design run without a window, from options to a dimension file.
#pragma once

#include <ostream>
#include <string>
#include <vector>

namespace dir5 {

// True when the arguments ask for the command line rather than the window: --batch, --help,
// --version, or any option of the batch mode (which then gets its answer from run_batch
// instead of being taken for a file to open).
bool is_batch_command(int argc, char** argv);

// The window's command line after the program's name, once the toolkit has taken its own
// options out of it: at most one dimension file to open. 0 when the window may open;
// otherwise the refusal is written to `err` and the result is the exit status 2.
int refuse_window_command(const std::vector<std::string>& arguments, std::ostream& err);

// Runs the command line with the decimal separator of the user's locale, writing to standard
// output and standard error. The result is the program's exit status: 0 when all went well,
// 1 when a message was shown (the import's, or a file that could not be written), 2 when the
// command line itself was refused (nothing was run then).
int run_batch(int argc, char** argv);

// The same with everything from outside given: the arguments after the program's name, the
// locale's decimal separator, and the two output streams.
int run_batch(const std::vector<std::string>& arguments, char locale_separator, std::ostream& out,
              std::ostream& err);

} // namespace dir5
