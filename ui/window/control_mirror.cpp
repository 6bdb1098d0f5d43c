// Copies the design's controls into their widgets.
#include "ui/window/control_mirror.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>

#include <utility>

#include "model/design.h"

namespace dir5 {

// Turns the design's notices of changed controls into updates of their widgets. Each notice copies
// its control at once or, between change_begins and change_ends, only sets a pending flag indexed
// by the control's id; change_ends then works through the flags with the show_ methods. These read
// the design's state as it is at that moment, so several notices for one control end in one copy
// of its last value. An id with no widget added is passed over.
void ControlMirror::field_changed(FieldId id) {
    if (held_) {
        field_pending_[static_cast<size_t>(id)] = true;
        return;
    }
    show_field(id);
}

void ControlMirror::check_changed(CheckId id) {
    if (held_) {
        check_pending_[static_cast<size_t>(id)] = true;
        return;
    }
    show_check(id);
}

void ControlMirror::label_changed(LabelId id) {
    if (held_) {
        label_pending_[static_cast<size_t>(id)] = true;
        return;
    }
    show_label(id);
}

void ControlMirror::option_changed() {
    if (held_) {
        option_pending_ = true;
        return;
    }
    show_option();
}

// Several solves within one held change leave one flag, so the callback runs once, from
// change_ends. With no callback set, a solve does nothing here.
void ControlMirror::solved() {
    if (held_) {
        solved_pending_ = true;
        return;
    }
    if (solved_) {
        solved_();
    }
}

void ControlMirror::change_ends() {
    // Cleared first because solved() below tests it: were it still set, that call would only set
    // solved_pending_ again and the callback would not run.
    held_ = false;
    // In the order the design tells them: the option, the boxes and the captions can
    // enable, hide or relabel fields, and the fits read the fields' final state.
    if (std::exchange(option_pending_, false)) {
        show_option();
    }
    // Each flag is cleared before its control is copied, so the next held change does not copy it
    // again.
    for (int k = 0; k < check_count; ++k) {
        if (std::exchange(check_pending_[static_cast<size_t>(k)], false)) {
            show_check(static_cast<CheckId>(k));
        }
    }
    for (int k = 0; k < label_count; ++k) {
        if (std::exchange(label_pending_[static_cast<size_t>(k)], false)) {
            show_label(static_cast<LabelId>(k));
        }
    }
    for (int k = 0; k < field_count; ++k) {
        if (std::exchange(field_pending_[static_cast<size_t>(k)], false)) {
            show_field(static_cast<FieldId>(k));
        }
    }
    if (std::exchange(solved_pending_, false)) {
        solved();
    }
}

void ControlMirror::show_field(FieldId id) {
    QLineEdit* widget = field(id);
    if (widget == nullptr) {
        return;
    }
    const TextField& f = design_.state().field(id);
    const QString text = QString::fromStdString(f.text);
    // Setting a line edit's text moves its cursor to the end and drops its selection and undo
    // history, so a field that already holds the text is left alone.
    if (widget->text() != text) {
        widget->setText(text);
    }
    // The text colour is what tells a builder that a length cannot be reached, so it shows
    // in every state of the field, the disabled cascade columns included.
    const QColor colour(f.colour.red, f.colour.green, f.colour.blue);
    if (widget->palette().color(QPalette::Disabled, QPalette::Text) != colour ||
        widget->palette().color(QPalette::Active, QPalette::Text) != colour) {
        QPalette p = widget->palette();
        for (QPalette::ColorGroup group :
             {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
            p.setColor(group, QPalette::Text, colour);
        }
        widget->setPalette(p);
    }
    widget->setEnabled(f.enabled);
    widget->setVisible(f.visible);
}

void ControlMirror::show_check(CheckId id) {
    QCheckBox* widget = check(id);
    if (widget == nullptr) {
        return;
    }
    const CheckBox& box = design_.state().check(id);
    widget->setChecked(box.value != 0);
    widget->setEnabled(box.enabled);
}

void ControlMirror::show_label(LabelId id) {
    QLabel* widget = label(id);
    if (widget == nullptr) {
        return;
    }
    const Label& l = design_.state().label(id);
    widget->setText(QString::fromStdString(l.caption));
    widget->setVisible(l.visible);
}

void ControlMirror::show_option() {
    const int selected = design_.state().bridles.bridling_Option.selected;
    // The index is the order add_options gives: 0 standard, 1 cascade. With selected at 1, the
    // first button is told false and the second true.
    for (size_t k = 0; k < options_.size(); ++k) {
        if (options_[k] != nullptr) {
            options_[k]->setChecked(static_cast<int>(k) == selected);
        }
    }
}

// Goes through the notices, not the show_ methods: within a held change this only sets flags, and
// change_ends copies in its own order. The solved callback is not run.
void ControlMirror::all_changed() {
    for (int k = 0; k < field_count; ++k) {
        field_changed(static_cast<FieldId>(k));
    }
    for (int k = 0; k < check_count; ++k) {
        check_changed(static_cast<CheckId>(k));
    }
    for (int k = 0; k < label_count; ++k) {
        label_changed(static_cast<LabelId>(k));
    }
    option_changed();
}

} // namespace dir5
