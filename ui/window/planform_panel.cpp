// The planform drawing with the dimension fields placed on it.
#include "ui/window/planform_panel.h"

#include <algorithm>

#include <QLabel>

#include "ui/window/control_factory.h"
#include "ui/window/control_mirror.h"
#include "ui/window/numeric_field.h"
#include "ui/window/panel_look.h"
#include "ui/views/planform_view.h"

namespace dir5 {
namespace {

// The borderless fields that show what the program derives, wide enough for the widest value.
QLineEdit* display_field(const char* name, QWidget* parent) {
    QLineEdit* field = new QLineEdit(parent);
    field->setObjectName(latin(name));
    field->setFrame(false);
    field->setReadOnly(true);
    fit_width(field, widest_value, 56);
    const QColor paper(252, 252, 246);
    QPalette p = field->palette();
    for (QPalette::ColorGroup g : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        p.setColor(g, QPalette::Base, paper);
    }
    field->setPalette(p);
    // Without a frame the field paints every pixel of its box in its paper colour, so the
    // drawing beneath need not be painted again whenever its text changes.
    field->setAttribute(Qt::WA_OpaquePaintEvent);
    return field;
}

} // namespace

PlanformView* build_planform_panel(ControlFactory& controls, QWidget* parent) {
    PlanformView* view = new PlanformView(parent);
    auto add_label = [&](const char* text, QPointF at) {
        QLabel* l = new QLabel(latin(text), view);
        l->adjustSize();
        view->place(l, at);
        return l;
    };
    // Where on the canvas add_field put its last field, which a wide caption moves right, and
    // that field's caption.
    QPointF field_at;
    QLabel* caption_of_field = nullptr;
    auto add_field = [&](FieldId id, const char* name, const char* caption, QPointF label_at,
                         double field_dx) {
        caption_of_field = nullptr;
        if (caption != nullptr) {
            QLabel* l = add_label(caption, label_at + QPointF(0, 2));
            caption_of_field = l;
            // A caption ends where its field begins: a widget that overlaps a field is
            // painted again with it at every change of the field's text. The blank that ends
            // "B = " is all a caption may give up; a caption whose letters need more room
            // moves its field instead.
            const int letters =
                l->fontMetrics().horizontalAdvance(latin(caption).trimmed()) + 2 * l->margin();
            field_dx = std::max(field_dx, static_cast<double>(letters));
            l->resize(std::min(l->width(), static_cast<int>(field_dx)), l->height());
        }
        QLineEdit* field = display_field(name, view);
        field->setAccessibleName(latin(name));
        controls.mirror().add(id, field);
        field_at = label_at + QPointF(field_dx, 0);
        view->place(field, field_at);
        if (caption_of_field != nullptr) {
            view->join(caption_of_field, field);
        }
        return field;
    };

    // The editable size A, on its dimension line beside the planform.
    QLabel* a_caption = add_label("A", QPointF(553, 134));
    NumericField* a = controls.numeric_field(FieldId::A, view);
    a->setObjectName(QStringLiteral("A"));
    a->setAccessibleName(QStringLiteral("A"));
    a->setToolTip(latin("enter this dimension to change VAZ size"));
    fit_width(a, widest_value, length_width);
    make_entry(a);
    view->place(a, QPointF(566, 130));
    view->join(a_caption, a);

    // On the planform.
    add_field(FieldId::H, "H", "H = ", QPointF(128, 28), 22);
    add_field(FieldId::I, "I", "I = ", QPointF(266, 104), 18);
    add_field(FieldId::B, "B", "B = ", QPointF(264, 206), 20);
    add_field(FieldId::T, "T", "T = ", QPointF(418, 6), 22);
    QLineEdit* spacing_A = add_field(FieldId::A_A, "A_A", "A-A spacing", QPointF(4, 64), 82);
    QLineEdit* spacing_B = add_field(FieldId::B_B, "B_B", "B-B spacing", QPointF(4, 90), 82);
    spacing_A->setAccessibleName(latin("A-A spacing"));
    spacing_B->setAccessibleName(latin("B-B spacing"));
    spacing_A->setToolTip(latin("distance between two A bridle points"));
    spacing_B->setToolTip(latin("distance between two B bridle points"));
    for (QLineEdit* spacing : {spacing_A, spacing_B}) {
        // A frame's rounded corners show the drawing through.
        spacing->setFrame(true);
        spacing->setAttribute(Qt::WA_OpaquePaintEvent, false);
        spacing->setAlignment(Qt::AlignRight);
        QPalette p = spacing->palette();
        for (QPalette::ColorGroup g : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
            p.setColor(g, QPalette::Base, Qt::white);
        }
        spacing->setPalette(p);
    }
    QLineEdit* surface = add_field(FieldId::surface, "surface", "surface = ", QPointF(4, 256), 62);
    surface->setAccessibleName(latin("surface"));
    surface->setAlignment(Qt::AlignRight);
    QLabel* unit = new QLabel(QString::fromUtf8("m\u00b2"), view);
    unit->adjustSize();
    // Right after the field, wherever its caption put it and however wide the font makes it.
    view->place(unit, field_at + QPointF(surface->width() + 2, 2));
    view->join(caption_of_field, surface, unit);

    // Beside the detail of the band and of the wing.
    add_field(FieldId::K, "K", "K = ", QPointF(700, 100), 22);
    add_field(FieldId::L, "L", "L = ", QPointF(800, 100), 22);
    const struct {
        FieldId id;
        const char* name;
        const char* caption;
    } wing[7] = {{FieldId::C, "C", "C = "}, {FieldId::D, "D", "D = "}, {FieldId::E, "E", "E = "},
                 {FieldId::F, "F", "F = "}, {FieldId::G, "G", "G = "}, {FieldId::M, "M", "M = "},
                 {FieldId::N, "N", "N = "}};
    for (int k = 0; k < 7; ++k) {
        const double x = k < 4 ? 846 : 950;
        const double y = 140 + (k < 4 ? k : k - 4) * 28;
        add_field(wing[k].id, wing[k].name, wing[k].caption, QPointF(x, y), 22);
    }
    return view;
}

} // namespace dir5
