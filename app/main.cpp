// The program's entry: the command line without a window, or the window.
//
// The program itself links only the libraries without Qt (the design, the files, the scene
// writers), so that a batch run, --help and --version load none of the window's libraries;
// the window lives in a library of its own, loaded only when a window is wanted.
#include <iostream>

#include "app/batch.h"
#include "app/window_module.h"
#include "app/window_start.h"
#include "files/temporary_file.h"

namespace {

// The workshop sheet is painted with the toolkit: its writer lives in the window library,
// which is loaded for a run that asks for a sheet and for no other.
std::optional<std::string> sheet_from_window_library(const dir5::DesignState& state,
                                                     const std::string& path,
                                                     const std::string& file_name) {
    std::string reason;
    auto write =
        reinterpret_cast<dir5::WindowSheetWriter>(dir5::window_entry("dir5_write_sheet", reason));
    if (write == nullptr) {
        return "the workshop sheet cannot be written without the window's library: " + reason;
    }
    std::string message;
    write(&state, path.c_str(), file_name.c_str(), &message);
    if (message.empty()) {
        return std::nullopt;
    }
    return message;
}

// The printed pattern too.
std::optional<std::string> pattern_pdf_from_window_library(const dir5::DesignState& state,
                                                           const std::string& path,
                                                           std::optional<dir5::Paper> paper,
                                                           bool single_page) {
    std::string reason;
    auto write = reinterpret_cast<dir5::WindowPatternPdfWriter>(
        dir5::window_entry("dir5_write_pattern_pdf", reason));
    if (write == nullptr) {
        return "the sail pattern PDF cannot be written without the window's library: " + reason;
    }
    std::string message;
    write(&state, path.c_str(), paper ? static_cast<int>(*paper == dir5::Paper::letter) : -1,
          single_page ? 1 : 0, &message);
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
        return dir5::run_batch(argc, argv, sheet_from_window_library,
                               pattern_pdf_from_window_library);
    }
    // A mistyped option, or no display, is said before the toolkit loads (it would abort).
    if (std::optional<int> status = dir5::refuse_window_start(argc, argv, std::cerr)) {
        return *status;
    }
    return dir5::run_window(argc, argv);
}
