// The window library: what the program loads from it, and how it finds it.
#pragma once

#include <string>

// The entry of the window library, called with the program's arguments; its result is the
// program's exit status.
extern "C" int dir5_window_main(int argc, char** argv);

namespace dir5 {
struct DesignState;
struct WriteOptions;
} // namespace dir5

// The printed page of exporter row `page` (the workshop sheet, the sail pattern PDF) of
// `state`, painted with the toolkit into `document`; `message` is left empty, or says why it
// could not be painted. The one entry of the window library for every page row: the program
// calls it for a batch output that is a printed page.
extern "C" void dir5_paint_page(int page, const dir5::DesignState* state,
                                const dir5::WriteOptions* options, std::string* document,
                                std::string* message);
namespace dir5 {
using WindowPagePainter = void (*)(int, const DesignState*, const WriteOptions*, std::string*,
                                   std::string*);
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
