// The look the window's panels share: their colours, captions and the widths of their fields.
#pragma once

#include <QColor>
#include <QPalette>
#include <QString>

class QLabel;
class QLineEdit;
class QWidget;

namespace dir5 {

inline const QColor box_yellow(255, 255, 192);

// The width a length or an entry field gets at the least, in pixels.
inline constexpr int length_width = 64;

// The widest value a field must show in full: lengths, dimensions and the surface of any kite
// a builder may size, up to 99999.99.
inline const QString widest_value = QStringLiteral("99999.99");

void set_colour(QWidget* w, QPalette::ColorRole role, const QColor& colour);

inline QString latin(const char* text) {
    return QString::fromLatin1(text);
}

QLabel* named_label(const QString& text, const QString& name, QWidget* parent);

// The cyan background of the fields a builder types into.
void make_entry(QLineEdit* field);

// At least as wide as `text` needs, with the field's frame and margins.
void fit_width(QLineEdit* field, const QString& text, int least);

} // namespace dir5
