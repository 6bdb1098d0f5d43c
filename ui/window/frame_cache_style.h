// The program's style: the desktop's own look, with each line edit's panel and frame drawn
// once and kept, and no image read for an icon the window does not show.
#pragma once

#include <map>
#include <tuple>

#include <QPixmap>
#include <QProxyStyle>

namespace dir5 {

// A key typed into A changes the text of some thirty fields; the rounded panel and frame
// around each text stay the same, yet the desktop's style draws them again, antialiased, on
// every paint (most of a key's cost). This style draws a panel once per size, state and
// colours into a pixmap, keeps it, and copies it from there; the look is exactly the desktop
// style's. Everything else is the desktop style's own.
class FrameCacheStyle : public QProxyStyle {
public:
    // The desktop style named `base` (the application's style) beneath.
    explicit FrameCacheStyle(const QString& base);

    void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                       const QWidget* widget) const override;
    QIcon standardIcon(StandardPixmap icon, const QStyleOption* option,
                       const QWidget* widget) const override;

    // Makes this style the application's, over the style the application has; nothing when
    // it already is.
    static void install();

private:
    // What a panel's look depends on: its size, its state (enabled, focused, read-only, under
    // the mouse), the frame's width and features, the colours the style takes from the
    // palette, the device's pixel ratio (in hundredths) and the layout direction.
    using PanelKey = std::tuple<int, int, unsigned, int, unsigned, QRgb, QRgb, QRgb, int, int>;
    // A window has a few dozen kinds of panel; the store is emptied should it ever fill.
    static constexpr std::size_t most_panels = 256;
    mutable std::map<PanelKey, QPixmap> panels_;
};

} // namespace dir5
