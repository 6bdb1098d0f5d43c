// The window library: what the program loads from it, and how it finds it.
#pragma once

#include <string>

// The entry of the window library, called with the program's arguments; its result is the
// program's exit status.
extern "C" int dir5_window_main(int argc, char** argv);

namespace dir5 {
struct DesignState;
}

// The workshop sheet of `state` saved as PDF to `path`, naming `file_name` on it; `message`
// is left empty, or says why the sheet could not be saved.
extern "C" void dir5_write_sheet(const dir5::DesignState* state, const char* path,
                                 const char* file_name, std::string* message);
// The sail's printed pattern of `state` saved as PDF to `path`: on `paper` (0 for A4, 1 for
// Letter, -1 for the locale's), or on one page for a plotter when `single_page` is not 0;
// `message` is left empty, or says why it could not be saved.
extern "C" void dir5_write_pattern_pdf(const dir5::DesignState* state, const char* path, int paper,
                                       int single_page, std::string* message);
namespace dir5 {
using WindowPatternPdfWriter = void (*)(const DesignState*, const char*, int, int, std::string*);
using WindowSheetWriter = void (*)(const DesignState*, const char*, const char*, std::string*);
}

namespace dir5 {

// The address of `symbol` in the window library, which is loaded first if it is not yet (it
// brings Qt and every library of the window with it); nullptr with the reason when the library
// or the symbol cannot be found. The library lies beside the program in the build tree, and
// where the install put it relative to the program's folder; once loaded it stays to the end.
// A batch output that needs Qt is written by an entry of this library, found here.
void* window_entry(const char* symbol, std::string& reason);

// Runs the window with the program's arguments: the window's exit status, or 1 with a message
// on standard error when the window library cannot be loaded.
int run_window(int argc, char** argv);

} // namespace dir5
