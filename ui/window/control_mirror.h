// Shows the design's controls in their widgets.
#pragma once

#include <array>
#include <functional>

#include "model/control_observer.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QRadioButton;

namespace dir5 {

class Design;

// The widget of every control that carries logic. The design tells of each change as it
// happens; the mirror copies the control's text, colour, enabled state, visibility, check
// state or caption into its widget. Within one call into the design (a key typed into A
// runs the change of every dimension and length, and solves three times) it only notes which
// controls changed, and copies each of them once when the call ends: the window can show
// nothing in between, and a line edit given a text lays it out again each time.
class ControlMirror : public ControlObserver {
public:
    explicit ControlMirror(const Design& design) : design_(design) {}

    void add(FieldId id, QLineEdit* widget) { fields_[static_cast<size_t>(id)] = widget; }
    void add(CheckId id, QCheckBox* widget) { checks_[static_cast<size_t>(id)] = widget; }
    void add(LabelId id, QLabel* widget) { labels_[static_cast<size_t>(id)] = widget; }
    void add_options(QRadioButton* standard, QRadioButton* cascade) {
        options_ = {standard, cascade};
    }

    QLineEdit* field(FieldId id) const { return fields_[static_cast<size_t>(id)]; }
    QCheckBox* check(CheckId id) const { return checks_[static_cast<size_t>(id)]; }
    QLabel* label(LabelId id) const { return labels_[static_cast<size_t>(id)]; }

    void field_changed(FieldId id) override;
    void check_changed(CheckId id) override;
    void label_changed(LabelId id) override;
    void option_changed() override;
    void all_changed() override;
    void solved() override;
    void change_begins() override { held_ = true; }
    void change_ends() override;
    // What the window does after each run of the solver.
    void set_solved(std::function<void()> solved) { solved_ = std::move(solved); }

private:
    const Design& design_;
    std::array<QLineEdit*, field_count> fields_{};
    std::array<QCheckBox*, check_count> checks_{};
    std::array<QLabel*, label_count> labels_{};
    std::array<QRadioButton*, 2> options_{};
    std::function<void()> solved_;

    // What changed while a change of the user's runs. The design tells only where its
    // outermost call begins and ends, so the changes never nest here.
    bool held_ = false;
    std::array<bool, field_count> field_pending_{};
    std::array<bool, check_count> check_pending_{};
    std::array<bool, label_count> label_pending_{};
    bool option_pending_ = false;
    bool solved_pending_ = false;

    void show_field(FieldId id);
    void show_check(CheckId id);
    void show_label(LabelId id);
    void show_option();
};

} // namespace dir5
