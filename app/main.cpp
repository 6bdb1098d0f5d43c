// The program's entry: the command line without a window, or the window.
//
// The program itself links only the libraries without Qt (the design, the files, the scene
// writers), so that a batch run, --help and --version load none of the window's libraries;
// the window lives in a library of its own, loaded only when a window is wanted.
#include "app/batch.h"
#include "app/window_module.h"

int main(int argc, char* argv[]) {
    if (dir5::is_batch_command(argc, argv)) {
        return dir5::run_batch(argc, argv);
    }
    return dir5::run_window(argc, argv);
}
