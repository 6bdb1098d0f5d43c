// The look the window's panels share.
#include "ui/window/panel_look.h"

#include <algorithm>

#include <QLabel>
#include <QLineEdit>
#include <QStyle>

namespace dir5 {

void set_colour(QWidget* w, QPalette::ColorRole role, const QColor& colour) {
    QPalette p = w->palette();
    p.setColor(role, colour);
    w->setPalette(p);
}

QLabel* named_label(const QString& text, const QString& name, QWidget* parent) {
    QLabel* l = new QLabel(text, parent);
    l->setObjectName(name);
    return l;
}

// Disabled (A and the handle in cascade bridling) the cyan fades: their text keeps its colour,
// as every field's does, and a full cyan would make them look open to typing.
void make_entry(QLineEdit* field) {
    const QColor entry_cyan(128, 255, 255);
    QPalette p = field->palette();
    p.setColor(QPalette::Active, QPalette::Base, entry_cyan);
    p.setColor(QPalette::Inactive, QPalette::Base, entry_cyan);
    p.setColor(QPalette::Disabled, QPalette::Base, QColor(200, 226, 226));
    field->setPalette(p);
}

void fit_width(QLineEdit* field, const QString& text, int least) {
    const int frame =
        field->hasFrame() ? field->style()->pixelMetric(QStyle::PM_DefaultFrameWidth) : 0;
    // A line edit keeps two pixels of margin on each side and a pixel for the caret.
    const int needed = field->fontMetrics().horizontalAdvance(text) + 2 * frame + 2 * 2 + 2;
    field->setFixedWidth(std::max(least, needed));
}

} // namespace dir5
