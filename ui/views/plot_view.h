// The profile plot: a square box that keeps the last drawing of the profiles and paints it.
#pragma once

#include <array>
#include <optional>

#include <functional>
#include <vector>

#include <QWidget>

#include <QString>

#include "model/drawing_surface.h"
#include "model/profile_plot.h"

class QCheckBox;
class QLabel;

namespace dir5 {

class Design;

// The drawing of the profile plot as the model makes it: every line since the last clear, kept
// in the unit square of its coordinate system, and the state of the two legends. The plot in
// the window and the printed sheet paint it with the same code, each at its own size.
class PlotPicture : public DrawingSurface {
public:
    void clear() override;
    void scale(float x1, float y1, float x2, float y2) override;
    void line_width(int pixels) override;
    void line(float x1, float y1, float x2, float y2, Rgb colour) override;
    void show_legend(Legend legend, Rgb colour) override;
    void hide_legend(Legend legend) override;

    // Paints every line into `box`; line widths are pixels of a 337-pixel box, grown with a
    // larger box (never below their width).
    void paint(QPainter& painter, const QRectF& box) const;
    bool legend_shown(Legend legend) const { return legends_[static_cast<int>(legend)].shown; }
    Rgb legend_colour(Legend legend) const { return legends_[static_cast<int>(legend)].colour; }
    // How many lines, painted into `box`, touch the rectangle `r` (with half their pen's width
    // around them).
    int lines_touching(const QRectF& r, const QRectF& box) const;
    // The legend's own words: "A profile", "B profile".
    static QString legend_caption(Legend legend);
    // Where the shown legends stand in `box`, A above B, each of its size in `sizes`: near the
    // right edge unless a profile or a line runs there, then at the first place down or up that
    // edge, or along the left edge, where they cover nothing drawn and nothing in `taken`. A
    // profile that fills the whole box leaves the place that covers the fewest lines. Places
    // are whole units of the box's device.
    std::array<QPointF, 2> legend_places(const QRectF& box, const std::array<QSizeF, 2>& sizes,
                                         double margin, std::vector<QRectF> taken) const;

    // Another kite's profiles drawn over this drawing, in the same coordinate system (so a
    // larger kite may reach past the box), each row only while its own legend is shown, in its
    // row's colour; and the words of the legend that names that kite. Kept over every new
    // drawing until it is taken away. Each kind has its own place and its own line, so that
    // the kites read apart where they lie close: another design dashed, the kite as measured
    // after a flight dotted (or, its sides apart, the left dotted and the right dash-dotted).
    struct Overlay {
        std::vector<ProfileSegment> segments;
        QString caption;
    };
    enum class OverlayKind { compared, measured, measured_right };
    static constexpr int overlay_kinds = 3;
    virtual void set_overlay(OverlayKind kind, std::optional<Overlay> overlay);
    const std::optional<Overlay>& overlay(OverlayKind kind) const {
        return overlays_[static_cast<int>(kind)];
    }
    // The other design's.
    void set_overlay(std::optional<Overlay> overlay) {
        set_overlay(OverlayKind::compared, std::move(overlay));
    }
    const std::optional<Overlay>& overlay() const { return overlay(OverlayKind::compared); }
    // Where a point of the profile plane falls in the drawing's coordinate system: 0..1
    // across and down the box.
    QPointF unit(float x, float y) const;
    // Where the legend of the `shown`-th overlay drawn (from 0) stands in `box`: its top-left
    // corner, one below the other.
    static QPointF overlay_legend_place(const QRectF& box, int shown = 0);

private:
    struct Stroke {
        QPointF from; // in the unit square: 0..1 across and down the box
        QPointF to;
        int width;
        Rgb colour;
    };
    struct LegendState {
        bool shown = false;
        Rgb colour;
    };

    std::vector<Stroke> strokes_;
    std::array<std::optional<Overlay>, overlay_kinds> overlays_;
    float x1_ = 0, y1_ = 0, x2_ = 337, y2_ = 337; // a fresh box counts in pixels
    int width_ = 1;
    LegendState legends_[2];
};

// The model draws into it through DrawingSurface: the box is the picture, which keeps every
// line since the last clear in the unit square of its coordinate system, and paints it scaled
// to its current size, so a resize or an uncovering repaints without asking the model
// anything. A paint never recomputes: recomputing changes widgets, which would ask for
// another paint.
class PlotView : public QWidget, public PlotPicture {
    Q_OBJECT
public:
    explicit PlotView(QWidget* parent);

    // Clicks on the box (and Space while it has the focus) run `click`.
    void set_click(std::function<void()> click) { click_ = std::move(click); }

    QCheckBox* show_lines() const { return show_lines_; }
    QLabel* A_profile() const { return legends_[0]; }
    QLabel* B_profile() const { return legends_[1]; }

    // A new drawing, a line and the legends also ask for a paint; the scale and the line
    // width are the picture's alone.
    void clear() override;
    void line(float x1, float y1, float x2, float y2, Rgb colour) override;
    void show_legend(Legend legend, Rgb colour) override;
    void hide_legend(Legend legend) override;
    using PlotPicture::set_overlay;
    void set_overlay(OverlayKind kind, std::optional<Overlay> overlay) override;

    // How many drawings the model has begun in the box since it was made: each drawing
    // clears the box first.
    int drawings() const { return drawings_; }

    QSize sizeHint() const override { return {337, 337}; }
    QSize minimumSizeHint() const override { return {300, 300}; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void ask_for_paint();
    // Puts each shown legend where it covers no line of the drawing.
    void place_legends();

    QCheckBox* show_lines_;
    QLabel* legends_[2];
    std::function<void()> click_;
    bool paint_asked_ = false;
    int drawings_ = 0;
};

// Holds the plot as the largest square that fits, centred, however the window is sized.
class SquareFrame : public QWidget {
public:
    SquareFrame(QWidget* square, QWidget* parent);
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    QWidget* square_;
};

} // namespace dir5
