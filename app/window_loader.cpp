// Finding and loading the window library.
#include <dlfcn.h>

#include <filesystem>
#include <iostream>
#include <system_error>

#include "app/library_check.h"
#include "app/window_module.h"

namespace dir5 {

void* window_entry(const char* symbol, std::string& reason) {
    static void* library = nullptr;
    if (library == nullptr) {
        // The running program itself, wherever it was started from and through whatever link.
        std::error_code error;
        const std::filesystem::path folder =
            std::filesystem::read_symlink("/proc/self/exe", error).parent_path();
        if (error) {
            reason = "the program's own folder is unknown: " + error.message();
            return nullptr;
        }
        for (const char* place : {DIR5_WINDOW_MODULE_BESIDE, DIR5_WINDOW_MODULE_INSTALLED}) {
            const std::filesystem::path module = folder / place;
            if (std::filesystem::exists(module)) {
                // A library cut short would end in a bus error once mapped, one of another
                // build when it first read the design's state: both are refused before use.
                if (std::optional<std::string> why = incomplete_library(module)) {
                    reason = *why;
                    return nullptr;
                }
                // Its symbols stay its own: the program holds its own copy of the design's code.
                void* loaded = dlopen(module.c_str(), RTLD_NOW | RTLD_LOCAL);
                if (loaded == nullptr) {
                    reason = dlerror();
                    return nullptr;
                }
                if (std::optional<std::string> why = foreign_library(loaded, module)) {
                    reason = *why;
                    return nullptr;
                }
                library = loaded;
                break;
            }
        }
        if (library == nullptr) {
            reason = std::string("no ") + DIR5_WINDOW_MODULE_BESIDE + " beside the program, nor " +
                     DIR5_WINDOW_MODULE_INSTALLED;
            return nullptr;
        }
    }
    void* entry = dlsym(library, symbol);
    if (entry == nullptr) {
        reason = dlerror();
    }
    return entry;
}

int run_window(int argc, char** argv) {
    std::string reason;
    void* entry = window_entry("dir5_window_main", reason);
    if (entry == nullptr) {
        std::cerr << DIR5_PROGRAM << ": the window cannot be started: " << reason << '\n'
                  << "The command line (--batch, --help, --version) works without it.\n";
        return 1;
    }
    return reinterpret_cast<decltype(&dir5_window_main)>(entry)(argc, argv);
}

} // namespace dir5
