// The window's style for line edits.
#include "ui/window/frame_cache_style.h"

#include <algorithm>

#include <QApplication>
#include <QIconEngine>
#include <QPainter>
#include <QPixmap>
#include <QStyleOption>

namespace dir5 {

// Wraps the application's style and takes over two of its jobs: painting line edit panels and
// supplying the toolbar's extension icons. drawPrimitive looks a panel up by everything in its
// PanelKey, has the base style paint it into a pixmap on a miss, and copies the pixmap to the
// widget. Anything else passes through to the base style.
FrameCacheStyle::FrameCacheStyle(const QString& base) : QProxyStyle(base) {}

void FrameCacheStyle::install() {
    // The cast makes a second call harmless. The base is built anew from the style's name because
    // setStyle deletes the style it replaces.
    if (dynamic_cast<FrameCacheStyle*>(QApplication::style()) == nullptr) {
        QApplication::setStyle(new FrameCacheStyle(QApplication::style()->name()));
    }
}

namespace {

// The extension button's double arrow, drawn at the size asked for in the text colour.
class ExtensionArrow : public QIconEngine {
public:
    explicit ExtensionArrow(bool horizontal) : horizontal_(horizontal) {}
    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State) override {
        painter->save();
        painter->setRenderHint(QPainter::Antialiasing);
        const QPalette palette = QApplication::palette();
        painter->setPen(
            QPen(palette.color(mode == QIcon::Disabled ? QPalette::Disabled : QPalette::Active,
                               QPalette::WindowText),
                 1.5));
        painter->translate(rect.center());
        if (!horizontal_) {
            // The arrows are drawn pointing right; a quarter turn clockwise points them down for a
            // vertical toolbar.
            painter->rotate(90);
        }
        // For a 16 by 16 box s is 4: the tips lie at x = 0 and x = 4 from the centre, and the
        // strokes reach 4 above and below.
        const qreal s = std::min(rect.width(), rect.height()) / 4.0;
        for (qreal dx : {-s / 2, s / 2}) {
            painter->drawPolyline(QPolygonF{{dx - s / 2, -s}, {dx + s / 2, 0}, {dx - s / 2, s}});
        }
        painter->restore();
    }
    QIconEngine* clone() const override { return new ExtensionArrow(horizontal_); }

private:
    bool horizontal_;
};

} // namespace

QIcon FrameCacheStyle::standardIcon(StandardPixmap icon, const QStyleOption* option,
                                    const QWidget* widget) const {
    if (icon == SP_ToolBarHorizontalExtensionButton || icon == SP_ToolBarVerticalExtensionButton) {
        return QIcon(new ExtensionArrow(icon == SP_ToolBarHorizontalExtensionButton));
    }
    return QProxyStyle::standardIcon(icon, option, widget);
}

void FrameCacheStyle::drawPrimitive(PrimitiveElement element, const QStyleOption* option,
                                    QPainter* painter, const QWidget* widget) const {
    // Null for a null option as well as for one of another type, so the frame test below must come
    // before option->rect is read.
    const auto* frame = qstyleoption_cast<const QStyleOptionFrame*>(option);
    const QPalette& palette = option != nullptr ? option->palette : QPalette();
    // Only a plain panel is kept: one with a gradient or a texture, or one painted into a
    // device that is no pixmap-like surface (a printer), is drawn as the desktop style does.
    if (element != PE_PanelLineEdit || frame == nullptr || option->rect.isEmpty() ||
        palette.base().style() != Qt::SolidPattern ||
        palette.window().style() != Qt::SolidPattern ||
        painter->device()->devType() == QInternal::Printer) {
        QProxyStyle::drawPrimitive(element, option, painter, widget);
        return;
    }
    const qreal ratio = painter->device()->devicePixelRatioF();
    // The position is left out, so fields of equal size and look share one pixmap wherever they
    // stand.
    const PanelKey key{option->rect.width(),
                       option->rect.height(),
                       static_cast<unsigned>(option->state),
                       frame->lineWidth,
                       static_cast<unsigned>(frame->features),
                       palette.color(QPalette::Base).rgba(),
                       palette.color(QPalette::Window).rgba(),
                       palette.color(QPalette::Highlight).rgba(),
                       qRound(ratio * 100),
                       static_cast<int>(option->direction)};
    auto kept = panels_.find(key);
    if (kept == panels_.end()) {
        if (panels_.size() >= most_panels) {
            panels_.clear();
        }
        // A 120 by 24 panel at a ratio of 1.25 takes 150 by 30 device pixels; the ratio set next
        // keeps its logical size at 120 by 24.
        QPixmap panel((QSizeF(option->rect.size()) * ratio).toSize());
        panel.setDevicePixelRatio(ratio);
        // A new pixmap's pixels are undefined; what the style leaves unpainted, such as the
        // corners, must let the background through.
        panel.fill(Qt::transparent);
        QStyleOptionFrame at_origin = *frame;
        at_origin.rect.moveTo(0, 0);
        QPainter into(&panel);
        QProxyStyle::drawPrimitive(element, &at_origin, &into, widget);
        // Ended before the pixmap is stored, since copying one that is still being painted copies
        // all its pixels instead of sharing them.
        into.end();
        kept = panels_.emplace(key, panel).first;
    }
    painter->drawPixmap(option->rect.topLeft(), kept->second);
}

} // namespace dir5
