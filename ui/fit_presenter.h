// Shows after each solve which lines fit: in the length fields' tooltips and the status bar.
#pragma once

#include <array>

#include <QString>

#include "model/controls.h"
#include "ui/eliding_label.h"

class QLabel;
class QTimer;
class QWidget;

namespace dir5 {

class ControlMirror;
class Design;

// The fits of the design as its last recompute left them, where a builder looks for them:
// each length field's tooltip gains its range (and by how much a red length misses), each
// primary's the range of its row, and the status line names the lines that do not fit, in
// red while any does not. The whole kite's range of each line costs hundreds of runs of the
// solver: it is worked out once the key that changed the design is handled, and the tooltips
// then gain it.
class FitPresenter {
public:
    // Keeps the tooltip of every field the mirror shows as it stands now, the text that the
    // fit is added to; the status line is made as a child of `parent`.
    FitPresenter(const Design& design, const ControlMirror& mirror, QWidget* parent);

    QLabel* status() const { return status_; }
    void show();

private:
    const Design& design_;
    const ControlMirror& mirror_;
    ElidingLabel* status_;
    QTimer* kite_ranges_due_;
    std::array<QString, field_count> base_tips_;
};

} // namespace dir5
