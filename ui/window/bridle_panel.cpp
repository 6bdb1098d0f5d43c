// The bridle's controls beside the plot: the A and B columns and the bridling box.
#include "ui/window/bridle_panel.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QFrame>
#include <QGridLayout>
#include <QLabel>
#include <QRadioButton>

#include "model/design.h"
#include "ui/window/control_factory.h"
#include "ui/window/control_mirror.h"
#include "ui/window/numeric_field.h"
#include "ui/window/panel_look.h"

namespace dir5 {
namespace {

// One of the three light-yellow boxes that group the A column, the B column and the bridling.
QFrame* yellow_box(const char* name, QWidget* parent) {
    // The fill needs three things together: automatic filling turned on, Window as the background
    // role, and yellow set for that role. With one of them missing, the frame could show another
    // colour or its parent's.
    QFrame* box = new QFrame(parent);
    box->setObjectName(latin(name));
    box->setFrameShape(QFrame::StyledPanel);
    box->setAutoFillBackground(true);
    box->setBackgroundRole(QPalette::Window);
    set_colour(box, QPalette::Window, box_yellow);
    return box;
}

// Starts from the label's own font, so only the weight changes and the family and size stay as
// named_label left them.
QLabel* bold_label(const QString& text, const QString& name, QWidget* parent) {
    QLabel* l = named_label(text, name, parent);
    QFont f = l->font();
    f.setBold(true);
    l->setFont(f);
    return l;
}

QCheckBox* yellow_check(const QString& text, const QString& name, QWidget* parent) {
    QCheckBox* box = new QCheckBox(text, parent);
    box->setObjectName(name);
    // A check box fills its background with the button colour unless told otherwise.
    box->setBackgroundRole(QPalette::Window);
    box->setAutoFillBackground(true);
    set_colour(box, QPalette::Window, box_yellow);
    return box;
}

} // namespace

// Both members are set in the initialiser list because the build functions read controls_ and
// parent_ as soon as they are called. The order of the calls also fixes the default Tab order,
// which in Qt follows the creation of the widgets.
BridlePanel::BridlePanel(ControlFactory& controls, QWidget* parent)
    : controls_(controls), parent_(parent) {
    // In the order of the window's children: the A column, the B column, the bridling box.
    A_column_ = build_column('A');
    B_column_ = build_column('B');
    bridling_box_ = build_bridling_box();
}

// Fills a three-column grid: line name, length field, brake box. Row 0 holds the headings, so line
// k, counted from 0, stands in row k + 1.
QFrame* BridlePanel::build_column(char row) {
    // The A column holds lines A1..A12, of which the user may brake A7..A12; the B column
    // lines B1..B6, of which B5 and B6. The labels beside the lines are Label1 and B_txt.
    const bool a_row = row == 'A';
    const int count = a_row ? 12 : 6;
    // Counted from 0 like k below: 6 is line A7 and 4 is line B5.
    const int first_brake = a_row ? 6 : 4;
    const QString index = QString::number(a_row ? 0 : 1);
    const QString letter = QString(QChar::fromLatin1(row));
    QFrame* box = yellow_box(a_row ? "A_box" : "B_box", parent_);
    QGridLayout* grid = new QGridLayout(box);
    grid->setContentsMargins(8, 6, 8, 6);
    grid->setVerticalSpacing(2);
    QLabel* heading =
        named_label(latin(standard_length_heading), QStringLiteral("Label3_") + index, box);
    // This heading is registered with the mirror under its own id; the brake heading below is a
    // fixed text and is not.
    controls_.mirror().add(a_row ? LabelId::Label3_0 : LabelId::Label3_1, heading);
    grid->addWidget(heading, 0, 1);
    grid->addWidget(named_label(latin("brake"), QStringLiteral("Label2_") + index, box), 0, 2);
    // Object names count from 0, but the names the user meets count from 1. For k = 6 in the A
    // column the line is "A7", the field is A_length_6, the box is Check_brake_A_6 and the grid
    // row is 7.
    for (int k = 0; k < count; ++k) {
        const QString n = QString::number(k);
        const QString line = letter + QString::number(k + 1);
        grid->addWidget(
            named_label(line, (a_row ? QStringLiteral("Label1_") : QStringLiteral("B_txt_")) + n,
                        box),
            k + 1, 0);
        const FieldId field_id = a_row ? A_length_id(k) : B_length_id(k);
        NumericField* field = controls_.numeric_field(field_id, box);
        field->setObjectName(letter + QStringLiteral("_length_") + n);
        // The factory reads this name when an edit begins or the field is left, not when it makes
        // the field, so setting it here is early enough. Left empty, the undo step would have no
        // name.
        field->setAccessibleName(line + QStringLiteral(" bridle length"));
        field->setAlignment(Qt::AlignRight);
        fit_width(field, widest_value, length_width);
        field->setToolTip(QStringLiteral("enter ") + letter +
                          latin(" bridle length in cm. Becomes red if incorrect length value "
                                "for this profile"));
        grid->addWidget(field, k + 1, 1);

        // The box has no text of its own because the row's label names the line. Its accessible
        // name therefore also serves as the name of the undo step.
        QCheckBox* brake =
            yellow_check(QString(), QStringLiteral("Check_brake_") + letter + "_" + n, box);
        brake->setAccessibleName(line + QStringLiteral(" brake line"));
        // Only the tip depends on first_brake. Lines before it still get a box, registered with
        // the factory like the others.
        if (k >= first_brake) {
            brake->setToolTip(latin("check for a brake line"));
        }
        const CheckId id = a_row ? Check_brake_A_id(k) : Check_brake_B_id(k);
        controls_.add_check(id, brake);
        grid->addWidget(brake, k + 1, 2, Qt::AlignHCenter);
    }
    return box;
}

QFrame* BridlePanel::build_bridling_box() {
    QFrame* box = yellow_box("bridling_box", parent_);
    QGridLayout* grid = new QGridLayout(box);
    grid->setContentsMargins(8, 6, 8, 6);
    grid->setVerticalSpacing(4);
    // The next free grid row. Each part below takes its row and moves the counter on, so a part
    // can be inserted without renumbering the rest.
    int row = 0;
    grid->addWidget(bold_label(latin("bridling"), QStringLiteral("bridling_label"), box), row++, 0,
                    1, 2);

    const char* captions[2] = {"standard", "cascade"};
    const char* tips[2] = {"check for standard bridling. Enables bridles modification",
                           "check for cascade bridling. Disables bridles modification"};
    QButtonGroup* group = new QButtonGroup(box);
    for (int k = 0; k < 2; ++k) {
        QRadioButton* option = new QRadioButton(latin(captions[k]), box);
        option->setObjectName(QStringLiteral("bridling_Option_%1").arg(k));
        option->setAccessibleName(latin(captions[k]));
        option->setToolTip(latin(tips[k]));
        option->setAutoFillBackground(true);
        option->setBackgroundRole(QPalette::Window);
        set_colour(option, QPalette::Window, box_yellow);
        group->addButton(option, k);
        options_[k] = option;
        grid->addWidget(option, row++, 0, 1, 2);
    }
    // The order matters: the factory passes the position, 0 or 1, to set_bridling as the mode, and
    // it matches the button ids given above.
    controls_.add_options(options_[0], options_[1]);

    // Adds one captioned field and returns it for further setting. It captures row by reference,
    // so each call moves the shared counter on by one; a null tip leaves the field without a
    // tooltip.
    auto entry_row = [&](FieldId id, const char* name, const char* caption, LabelId label_id,
                         const char* tip) {
        QLabel* caption_label =
            named_label(latin(caption), latin(name) + QStringLiteral("_label"), box);
        NumericField* field = controls_.numeric_field(id, box);
        field->setObjectName(latin(name));
        field->setAccessibleName(latin(caption));
        fit_width(field, widest_value, length_width);
        if (tip != nullptr) {
            field->setToolTip(latin(tip));
        }
        make_entry(field);
        caption_label->setBuddy(field);
        controls_.mirror().add(label_id, caption_label);
        grid->addWidget(caption_label, row, 0);
        grid->addWidget(field, row++, 1);
        return field;
    };
    grid->addItem(new QSpacerItem(0, 6), row++, 0);
    entry_row(FieldId::A_pri, "A_pri", "A primary", LabelId::A_pri_label,
              "length for all A primary bridles");
    entry_row(FieldId::B_pri, "B_pri", "B primary", LabelId::B_pri_label, nullptr);
    // The label gets the name handle_0_label from entry_row, since its name is built from the
    // field's, and is renamed below through the mirror, where entry_row has registered it.
    QLineEdit* handle = entry_row(FieldId::handle0, "handle_0", "Handle", LabelId::handle_label,
                                  "handle length (small effect on profile)");
    handle->setAlignment(Qt::AlignRight);
    // The handle's label keeps its model name.
    controls_.mirror().label(LabelId::handle_label)->setObjectName(QStringLiteral("handle_label"));
    grid->addItem(new QSpacerItem(0, 10), row++, 0);

    const struct {
        CheckId id;
        const char* name;
        const char* caption;
        const char* tip;
    } toggles[2] = {
        {CheckId::Check_show_A, "Check_show_A", "Show A profile", "check to display A profile"},
        {CheckId::Check_show_B, "Check_show_B", "Show B profile", "check to display B profile"},
    };
    for (const auto& t : toggles) {
        QCheckBox* check = yellow_check(latin(t.caption), latin(t.name), box);
        QFont f = check->font();
        f.setBold(true);
        check->setFont(f);
        check->setAccessibleName(latin(t.caption));
        check->setToolTip(latin(t.tip));
        const CheckId id = t.id;
        controls_.add_check(id, check);
        grid->addWidget(check, row++, 0, 1, 2);
    }
    // Here row is one past the last toggle: the heading takes row 0, the options 1 and 2, a spacer
    // 3, the fields 4 to 6, a spacer 7 and the toggles 8 and 9, which leaves 10. That empty row
    // takes the spare height, so the controls stay together at the top.
    grid->setRowStretch(row, 1);
    return box;
}

} // namespace dir5
