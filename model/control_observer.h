// How the window learns that the model changed one of its controls.
#pragma once

#include "model/controls.h"

namespace dir5 {

// Called after each change of a control's text, colour, state, caption or visibility, before
// the control's own handling runs.
class ControlObserver {
public:
    virtual ~ControlObserver() = default;
    virtual void field_changed(FieldId id) = 0;
    virtual void check_changed(CheckId id) = 0;
    virtual void label_changed(LabelId id) = 0;
    virtual void option_changed() = 0;
    // The whole design was replaced at once (an import put the previous design back).
    virtual void all_changed() = 0;
    // A run of the solver ended: the fits and ranges of the lines may be new.
    virtual void solved() {}
    // One call from outside (a typed text, a click, a focus leaving a field, a repaint, a
    // design put back) begins and ends: everything it runs, nested handling and solves
    // included, lies between the two. A window shows only what the call ends with, so it may
    // keep the steps between and show the last state of each control once.
    virtual void change_begins() {}
    virtual void change_ends() {}
};

} // namespace dir5
