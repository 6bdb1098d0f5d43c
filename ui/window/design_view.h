// The 3-D view as the main window knows it, without the libraries that draw it.
#pragma once

#include <optional>

#include <QWidget>

#include "scene/second_kite.h"

namespace dir5 {

class Design;

// A window of its own that shows a design and follows its changes.
class DesignView : public QWidget {
public:
    using QWidget::QWidget;
    // The design changed; the view shows the change once the current event is handled.
    virtual void design_changed() = 0;
    // Shows `kite` as a second kite over the design, or no second kite. The view keeps its own
    // copy; it follows the design as before and shows the change once the current event is
    // handled. WorkshopWindows::set_second_kite is the one caller.
    virtual void set_second_kite(std::optional<SecondKite> kite) = 0;
};

// Makes the 3-D view of `design` over `parent` (ui/views/kite_view.h), or nothing when it cannot be
// made. It is defined by the 3-D view's library (Qt 3D and OpenGL), which the tests link; the
// program's window defines it as the loader of that library, so that a start-up of the window
// loads none of Qt 3D until the view is first opened.
DesignView* make_kite_view(const Design& design, QWidget* parent);

} // namespace dir5
