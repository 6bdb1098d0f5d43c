// Makes the widgets of the design's editable controls, each wired to the design and named to
// the window's history as the user's steps end.
#pragma once

#include <functional>

#include <QString>

#include "model/controls.h"

class QCheckBox;
class QRadioButton;
class QWidget;

namespace dir5 {

class ControlMirror;
class Design;
class NumericField;

// What the panels build their controls with. Each control that carries logic is registered
// with the mirror that shows it, and the user's edit of it goes to the design's own operation;
// each step the user completes (a field left, a box or an option clicked) is named to the
// window, which records it for undo.
class ControlFactory {
public:
    struct Hooks {
        std::function<void()> beep;
        // The user typed into the field of this step: an edit is open.
        std::function<void(const QString& step)> edit_begun;
        std::function<void(const QString& step)> step_ended;
    };

    ControlFactory(Design& design, ControlMirror& mirror, Hooks hooks);

    Design& design() const { return design_; }
    ControlMirror& mirror() const { return mirror_; }

    // A numeric field of the design, whose edit from entering it to leaving it is one step,
    // named by the field's accessible name.
    NumericField* numeric_field(FieldId id, QWidget* parent);
    // A check box of the design: each click is one step, named by the box's accessible name.
    void add_check(CheckId id, QCheckBox* box);
    // The bridling mode's two option buttons: a click is the mode switch.
    void add_options(QRadioButton* standard, QRadioButton* cascade);

private:
    Design& design_;
    ControlMirror& mirror_;
    Hooks hooks_;
};

} // namespace dir5
