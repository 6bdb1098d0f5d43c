// Shows after each solve which lines fit: in the length fields' tooltips and the status bar.
#pragma once

#include <array>
#include <functional>
#include <memory>

#include <QObject>
#include <QString>

#include "model/controls.h"
#include "ui/window/eliding_label.h"
#include "ui/window/kite_range_work.h"

class QLabel;
class QWidget;

namespace dir5 {

class ControlMirror;
class Design;

// Work that waits until the window has painted what the event being handled changed: asked
// for during a key, it runs after that key's repaint, in the same turn of the event loop.
// Asked for again before it runs, it runs once.
class AfterPaint : public QObject {
public:
    AfterPaint(std::function<void()> work, QObject* parent);
    void ask();

protected:
    bool event(QEvent* event) override;

private:
    std::function<void()> work_;
    bool asked_ = false;
};

// The fits of the design as its last recompute left them, where a builder looks for them:
// each length field's tooltip gains its range (and by how much a red length misses), each
// primary's the range of its row, and the status line names the lines that do not fit, in
// red while any does not. The whole kite's range of each line costs hundreds of runs of the
// solver: it is worked out on threads beside the window's while the key that changed the
// design is painted, taken once it is, and the tooltips then gain it.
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
    AfterPaint* kite_ranges_due_;
    std::unique_ptr<KiteRangeWork> kite_work_;
    std::array<QString, field_count> base_tips_;
};

} // namespace dir5
