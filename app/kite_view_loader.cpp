// The window's 3-D view, loaded from a library of its own when it is first opened: Qt 3D and
// OpenGL cost a start-up of the window a good part of its time, and most sessions never open
// the view.
#include <dlfcn.h>

#include <filesystem>
#include <iostream>

#include "app/library_check.h"
#include "ui/window/design_view.h"

namespace dir5 {

DesignView* make_kite_view(const Design& design, QWidget* parent) {
    using Maker = DesignView* (*)(const Design&, QWidget*);
    static Maker maker = nullptr;
    if (maker == nullptr) {
        // The view's library lies beside this one, the window's, wherever both were put.
        Dl_info self{};
        if (dladdr(reinterpret_cast<void*>(&make_kite_view), &self) == 0 ||
            self.dli_fname == nullptr) {
            std::cerr << DIR5_PROGRAM << ": the window's own library is not found\n";
            return nullptr;
        }
        const std::filesystem::path module =
            std::filesystem::path(self.dli_fname).parent_path() / DIR5_KITE_VIEW_MODULE;
        // Checked as the program checks the window's library: whole, and of this build.
        if (std::optional<std::string> why = incomplete_library(module)) {
            std::cerr << DIR5_PROGRAM << ": the 3-D view cannot be loaded: " << *why << '\n';
            return nullptr;
        }
        void* library = dlopen(module.c_str(), RTLD_NOW | RTLD_LOCAL);
        if (library == nullptr) {
            std::cerr << DIR5_PROGRAM << ": the 3-D view cannot be loaded: " << dlerror() << '\n';
            return nullptr;
        }
        if (std::optional<std::string> why = foreign_library(library, module)) {
            std::cerr << DIR5_PROGRAM << ": the 3-D view cannot be loaded: " << *why << '\n';
            return nullptr;
        }
        maker = reinterpret_cast<Maker>(dlsym(library, "dir5_make_kite_view"));
        if (maker == nullptr) {
            std::cerr << DIR5_PROGRAM << ": the 3-D view cannot be loaded: " << dlerror() << '\n';
            return nullptr;
        }
    }
    return maker(design, parent);
}

} // namespace dir5
