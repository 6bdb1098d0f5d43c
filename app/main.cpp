// The program's entry: the command line without a window, or the window.
//
// The program itself links only the libraries without Qt (the design, the files, the scene
// writers), so that a batch run, --help and --version load none of the window's libraries;
// the window lives in a library of its own, loaded only when a window is wanted.
#include <iostream>

#include "app/batch.h"
#include "app/window_module.h"
#include "app/window_start.h"
#include "exporters/exporter_table.h"
#include "files/temporary_file.h"

namespace {

// The printed pages are painted with the toolkit: their painter lives in the window library,
// which is loaded for a run that asks for a printed page and for no other.
std::optional<std::string> page_from_window_library(dir5::ExporterId page,
                                                    const dir5::DesignState& state,
                                                    const dir5::WriteOptions& options,
                                                    std::string& document) {
    std::string reason;
    auto paint =
        reinterpret_cast<dir5::WindowPagePainter>(dir5::window_entry("dir5_paint_page", reason));
    if (paint == nullptr) {
        return std::string("the ") + dir5::exporter(page).name +
               " cannot be written without the window's library: " + reason;
    }
    std::string message;
    paint(static_cast<int>(page), &state, &options, &document, &message);
    if (message.empty()) {
        return std::nullopt;
    }
    return message;
}

} // namespace

int main(int argc, char* argv[]) {
    // Before the command line saves anything. The window's library holds a copy of the save of
    // its own, and sets the same policy for that copy when it starts.
    dir5::install_save_signal_policy();
    if (dir5::is_batch_command(argc, argv)) {
        return dir5::run_batch(argc, argv, page_from_window_library);
    }
    // A mistyped option, or no display, is said before the toolkit loads (it would abort).
    if (std::optional<int> status = dir5::refuse_window_start(argc, argv, std::cerr)) {
        return *status;
    }
    return dir5::run_window(argc, argv);
}
