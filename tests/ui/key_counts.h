// Counts what the design does for the window while it is watched: runs of the solver, drawings
// of the plot, calls of the scene listener, notices of changed fields and paints of the plot.
#pragma once

#include <functional>

#include <QEvent>
#include <QObject>

#include "model/control_observer.h"
#include "model/design.h"
#include "ui/window/main_window.h"
#include "ui/views/plot_view.h"

namespace dir5::testing {

// Sits between the design and the window's own observer and listener, passing every notice
// on unchanged, so the window shows exactly what it would show unwatched. The counts are what
// the design tells the window, and the drawings and paints the plot itself received: none of
// them is a figure the design reports about itself.
class KeyCounts : public ControlObserver, public QObject {
public:
    explicit KeyCounts(MainWindow& window)
        : design_(window.design()), window_(design_.observer()),
          listener_(design_.scene_listener()), plot_(*window.plot()),
          drawings_at_start_(plot_.drawings()) {
        design_.set_observer(this);
        design_.set_scene_listener([this] {
            ++scene_calls;
            if (listener_) {
                listener_();
            }
        });
        plot_.installEventFilter(this);
    }
    ~KeyCounts() override {
        plot_.removeEventFilter(this);
        design_.set_scene_listener(listener_);
        design_.set_observer(window_);
    }
    KeyCounts(const KeyCounts&) = delete;
    KeyCounts& operator=(const KeyCounts&) = delete;

    // Starts counting again from zero.
    void reset() {
        solves = scene_calls = field_notices = plot_paints = 0;
        drawings_at_start_ = plot_.drawings();
    }
    int drawings() const { return plot_.drawings() - drawings_at_start_; }

    int solves = 0;
    int scene_calls = 0;
    int field_notices = 0;
    int plot_paints = 0;

    void field_changed(FieldId id) override {
        ++field_notices;
        if (window_ != nullptr) {
            window_->field_changed(id);
        }
    }
    void check_changed(CheckId id) override {
        if (window_ != nullptr) {
            window_->check_changed(id);
        }
    }
    void label_changed(LabelId id) override {
        if (window_ != nullptr) {
            window_->label_changed(id);
        }
    }
    void option_changed() override {
        if (window_ != nullptr) {
            window_->option_changed();
        }
    }
    void all_changed() override {
        if (window_ != nullptr) {
            window_->all_changed();
        }
    }
    void solved() override {
        ++solves;
        if (window_ != nullptr) {
            window_->solved();
        }
    }
    void change_begins() override {
        if (window_ != nullptr) {
            window_->change_begins();
        }
    }
    void change_ends() override {
        if (window_ != nullptr) {
            window_->change_ends();
        }
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == &plot_ && event->type() == QEvent::Paint) {
            ++plot_paints;
        }
        return false;
    }

private:
    Design& design_;
    ControlObserver* window_;
    std::function<void()> listener_;
    PlotView& plot_;
    int drawings_at_start_;
};

} // namespace dir5::testing
