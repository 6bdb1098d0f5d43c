// The library of the window's 3-D view: its one entry, found by the window when the view is
// first opened.
#include "app/library_check.h"
#include "ui/window/design_view.h"

extern "C" dir5::DesignView* dir5_make_kite_view(const dir5::Design& design, QWidget* parent) {
    return dir5::make_kite_view(design, parent);
}

// The build this library belongs to, which the window compares with its own before it calls
// the entry above.
extern "C" const char* dir5_build_identity() {
    return dir5::build_identity();
}
