// Makes the widgets of the design's editable controls.
#include "ui/window/control_factory.h"

#include <QCheckBox>
#include <QRadioButton>

#include "model/design.h"
#include "ui/window/control_mirror.h"
#include "ui/window/numeric_field.h"

namespace dir5 {

ControlFactory::ControlFactory(Design& design, ControlMirror& mirror, Hooks hooks)
    : design_(design), mirror_(mirror), hooks_(std::move(hooks)) {}

NumericField* ControlFactory::numeric_field(FieldId id, QWidget* parent) {
    NumericField* field = new NumericField(design_, id, hooks_.beep, parent);
    mirror_.add(id, field);
    // The step is named when it ends, once the field has its accessible name.
    QObject::connect(field, &QLineEdit::textEdited, field,
                     [this, field] { hooks_.edit_begun(field->accessibleName()); });
    QObject::connect(field, &NumericField::left, field,
                     [this, field] { hooks_.step_ended(field->accessibleName()); });
    return field;
}

void ControlFactory::add_check(CheckId id, QCheckBox* box) {
    mirror_.add(id, box);
    QObject::connect(box, &QCheckBox::clicked, box, [this, id, box](bool on) {
        design_.set_check(id, on ? 1 : 0);
        hooks_.step_ended(box->accessibleName());
    });
}

void ControlFactory::add_options(QRadioButton* standard, QRadioButton* cascade) {
    mirror_.add_options(standard, cascade);
    QRadioButton* const options[2] = {standard, cascade};
    for (int k = 0; k < 2; ++k) {
        QRadioButton* option = options[k];
        // The mode switch changes captions and visibility, then solves and draws the profiles
        // of the other mode.
        QObject::connect(option, &QRadioButton::clicked, option, [this, k, option] {
            design_.set_bridling(k);
            hooks_.step_ended(option->accessibleName() + QStringLiteral(" bridling"));
        });
    }
}

} // namespace dir5
