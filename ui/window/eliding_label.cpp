// A status bar label that cuts a long message with an ellipsis.
#include "ui/window/eliding_label.h"

#include <QPainter>
#include <QStyle>

namespace dir5 {

ElidingLabel::ElidingLabel(QWidget* parent) : QLabel(parent) {
    setTextFormat(Qt::PlainText);
    setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
}

void ElidingLabel::set_message(const QString& text) {
    // The fits are shown again after every solve and once more when the whole kite's ranges
    // are known, mostly with the same words: an unchanged message is not painted again.
    if (text == this->text() && text == toolTip()) {
        return;
    }
    setText(text);
    setToolTip(text);
    update();
}

QString ElidingLabel::shown_text() const {
    return fontMetrics().elidedText(text(), Qt::ElideRight, contentsRect().width());
}

QSize ElidingLabel::minimumSizeHint() const {
    return QSize(fontMetrics().horizontalAdvance(QStringLiteral("\u2026")),
                 QLabel::minimumSizeHint().height());
}

QSize ElidingLabel::sizeHint() const {
    return QSize(minimumSizeHint().width(), QLabel::sizeHint().height());
}

void ElidingLabel::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    style()->drawItemText(&painter, contentsRect(), Qt::AlignLeft | Qt::AlignVCenter, palette(),
                          isEnabled(), shown_text(), foregroundRole());
}

} // namespace dir5
