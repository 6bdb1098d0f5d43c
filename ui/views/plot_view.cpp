// The profile plot.
#include "ui/views/plot_view.h"

#include <algorithm>
#include <limits>
#include <vector>

#include <QCheckBox>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>

namespace dir5 {
namespace {

QColor to_qcolor(Rgb c) {
    return QColor(c.red, c.green, c.blue);
}

// The box's size at 96 dots per inch; line widths are pixels at that size.
constexpr double nominal_side = 337.0;

// Whether the straight line from `a` to `b` touches the rectangle `r`.
bool touches(const QRectF& r, QPointF a, QPointF b) {
    if (r.contains(a) || r.contains(b)) {
        return true;
    }
    const QLineF line(a, b);
    const QLineF edges[4] = {{r.topLeft(), r.topRight()},
                             {r.topRight(), r.bottomRight()},
                             {r.bottomRight(), r.bottomLeft()},
                             {r.bottomLeft(), r.topLeft()}};
    for (const QLineF& edge : edges) {
        if (line.intersects(edge, nullptr) == QLineF::BoundedIntersection) {
            return true;
        }
    }
    return false;
}

// A legend: its words in the window's dark text, which reads on the white plot whatever the
// profile's colour (the A profile's yellow on white would not), and before them a swatch of
// the profile's colour with a dark edge.
class LegendLabel : public QLabel {
public:
    LegendLabel(const QString& text, QWidget* parent) : QLabel(text, parent) {}
    void set_swatch(QColor colour) {
        // Every drawing shows the legend again in the same colour; asked to paint anew, the
        // legend would be painted a second time after the plot, in a repaint of its own.
        if (swatch_ == colour) {
            return;
        }
        swatch_ = colour;
        update();
    }
    // The square's side: the height of a capital.
    int side() const { return fontMetrics().capHeight() + 4; }

protected:
    void paintEvent(QPaintEvent* event) override {
        QLabel::paintEvent(event);
        QPainter painter(this);
        const QRect square(1, (height() - side()) / 2, side(), side());
        painter.fillRect(square, swatch_);
        painter.setPen(QPen(QColor(0, 0, 0), 1));
        painter.drawRect(square.adjusted(0, 0, -1, -1));
    }

private:
    QColor swatch_;
};

} // namespace

PlotView::PlotView(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("plot"));
    setAccessibleName(QStringLiteral("profile plot"));
    setFocusPolicy(Qt::StrongFocus);
    setAutoFillBackground(true);
    QPalette p = palette();
    p.setColor(QPalette::Window, p.color(QPalette::Base));
    p.setColor(QPalette::WindowText, p.color(QPalette::Text));
    setPalette(p);

    show_lines_ = new QCheckBox(QStringLiteral("show lines"), this);
    show_lines_->setObjectName(QStringLiteral("show_lines"));
    show_lines_->setAccessibleName(QStringLiteral("show lines"));
    show_lines_->setToolTip(QStringLiteral("check to show profile plus lines"));
    show_lines_->setAutoFillBackground(true);
    show_lines_->setBackgroundRole(QPalette::Window);
    QPalette yellow = show_lines_->palette();
    yellow.setColor(QPalette::Window, QColor(255, 255, 128));
    yellow.setColor(QPalette::WindowText, Qt::black);
    show_lines_->setPalette(yellow);

    const char* names[2] = {"A_profile", "B_profile"};
    for (int k = 0; k < 2; ++k) {
        auto* label = new LegendLabel(PlotPicture::legend_caption(static_cast<Legend>(k)), this);
        label->setObjectName(QString::fromLatin1(names[k]));
        QFont bold = label->font();
        bold.setPointSize(12);
        bold.setBold(true);
        label->setFont(bold);
        label->setContentsMargins(label->side() + 6, 0, 0, 0);
        QPalette dark = label->palette();
        dark.setColor(QPalette::WindowText, QColor(0, 0, 0));
        label->setPalette(dark);
        label->adjustSize();
        legends_[k] = label;
    }
}

QPointF PlotPicture::unit(float x, float y) const {
    // The corners map linearly onto the box: x1..x2 across, y1..y2 down (y1 > y2 makes y
    // grow upward, as the profile plane does).
    double u = (static_cast<double>(x) - x1_) / (static_cast<double>(x2_) - x1_);
    double v = (static_cast<double>(y) - y1_) / (static_cast<double>(y2_) - y1_);
    return {u, v};
}

void PlotPicture::clear() {
    strokes_.clear();
}

void PlotPicture::scale(float x1, float y1, float x2, float y2) {
    x1_ = x1;
    y1_ = y1;
    x2_ = x2;
    y2_ = y2;
}

void PlotPicture::line_width(int pixels) {
    width_ = pixels;
}

void PlotPicture::line(float x1, float y1, float x2, float y2, Rgb colour) {
    strokes_.push_back({unit(x1, y1), unit(x2, y2), width_, colour});
}

void PlotPicture::show_legend(Legend legend, Rgb colour) {
    legends_[static_cast<int>(legend)] = {true, colour};
}

void PlotPicture::hide_legend(Legend legend) {
    legends_[static_cast<int>(legend)].shown = false;
}

void PlotPicture::paint(QPainter& painter, const QRectF& box) const {
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setClipRect(box);
    const double w = box.width();
    const double h = box.height();
    const double grow = std::max(1.0, std::min(w, h) / nominal_side);
    for (const Stroke& s : strokes_) {
        QPen pen(to_qcolor(s.colour), s.width * grow, Qt::SolidLine, Qt::RoundCap);
        painter.setPen(pen);
        painter.drawLine(box.topLeft() + QPointF(s.from.x() * w, s.from.y() * h),
                         box.topLeft() + QPointF(s.to.x() * w, s.to.y() * h));
    }
    int legends = 0;
    for (int kind = 0; kind < overlay_kinds; ++kind) {
        const std::optional<Overlay>& overlay = overlays_[static_cast<std::size_t>(kind)];
        if (!overlay) {
            continue;
        }
        // Of the width of the profiles or a little wider, dashed or dotted, so that the kites
        // read apart where they lie close.
        const auto style = static_cast<OverlayKind>(kind) == OverlayKind::compared ? Qt::DashLine
                           : static_cast<OverlayKind>(kind) == OverlayKind::measured
                               ? Qt::DotLine
                               : Qt::DashDotLine;
        const double width = (style == Qt::DotLine ? 3 : 2) * grow;
        bool any = false;
        for (const ProfileSegment& s : overlay->segments) {
            if (!legend_shown(s.row)) {
                continue;
            }
            any = true;
            const Rgb colour = s.row == Legend::A_profile ? A_profile_colour : B_profile_colour;
            QPen pen(to_qcolor(colour), width, style, Qt::FlatCap);
            if (style == Qt::DotLine) {
                // Dots as long as the line is wide, as far apart.
                pen.setDashPattern({1, 1});
            }
            painter.setPen(pen);
            const QPointF from = unit(s.x1, s.y1);
            const QPointF to = unit(s.x2, s.y2);
            painter.drawLine(box.topLeft() + QPointF(from.x() * w, from.y() * h),
                             box.topLeft() + QPointF(to.x() * w, to.y() * h));
        }
        if (any) {
            const QPointF place = overlay_legend_place(box, legends++);
            // Dark on the plot's white, as its other words are.
            QPen pen(QColor(0, 0, 0), width, style, Qt::FlatCap);
            if (style == Qt::DotLine) {
                pen.setDashPattern({1, 1});
            }
            painter.setPen(pen);
            const double y = place.y() + 7 * grow;
            painter.drawLine(QPointF(place.x(), y), QPointF(place.x() + 24 * grow, y));
            painter.setPen(QColor(0, 0, 0));
            painter.drawText(QPointF(place.x() + 30 * grow, y + 4 * grow), overlay->caption);
        }
    }
    painter.restore();
}

int PlotPicture::lines_touching(const QRectF& r, const QRectF& box) const {
    const double w = box.width();
    const double h = box.height();
    const double grow = std::max(1.0, std::min(w, h) / nominal_side);
    int count = 0;
    for (const Stroke& s : strokes_) {
        const double pad = s.width * grow / 2 + 1;
        count += touches(r.adjusted(-pad, -pad, pad, pad),
                         box.topLeft() + QPointF(s.from.x() * w, s.from.y() * h),
                         box.topLeft() + QPointF(s.to.x() * w, s.to.y() * h))
                     ? 1
                     : 0;
    }
    return count;
}

void PlotPicture::set_overlay(OverlayKind kind, std::optional<Overlay> overlay) {
    overlays_[static_cast<std::size_t>(kind)] = std::move(overlay);
}

QPointF PlotPicture::overlay_legend_place(const QRectF& box, int shown) {
    const double grow = std::max(1.0, std::min(box.width(), box.height()) / nominal_side);
    return box.topLeft() + QPointF(6, 6 + 18 * grow * shown);
}

QString PlotPicture::legend_caption(Legend legend) {
    return legend == Legend::A_profile ? QStringLiteral("A profile") : QStringLiteral("B profile");
}

std::array<QPointF, 2> PlotPicture::legend_places(const QRectF& box,
                                                  const std::array<QSizeF, 2>& sizes, double margin,
                                                  std::vector<QRectF> taken) const {
    const double w = box.width();
    const double h = box.height();
    std::array<QPointF, 2> result{};
    const Legend legends[2] = {Legend::A_profile, Legend::B_profile};
    for (size_t k = 0; k < 2; ++k) {
        if (!legend_shown(legends[k])) {
            continue;
        }
        const QSizeF size = sizes[k];
        std::vector<QPointF> places;
        const double step = size.height() / 2;
        const double start = h * 2 / 5;
        for (const double x : {w - size.width() - margin, margin}) {
            for (double d = 0; d < h; d += step) {
                for (const double y : {start + d, start - d}) {
                    if (y >= margin && y + size.height() <= h - margin) {
                        places.emplace_back(box.left() + x, box.top() + y);
                    }
                }
            }
        }
        QPointF best = places.empty()
                           ? QPointF(box.left() + w - size.width() - margin, box.top() + start)
                           : places[0];
        int fewest = std::numeric_limits<int>::max();
        for (const QPointF& at : places) {
            const QRectF r(at, size);
            int covered = lines_touching(r, box);
            for (const QRectF& other : taken) {
                covered += r.intersects(other) ? 1000 : 0;
            }
            if (covered < fewest) {
                fewest = covered;
                best = at;
                if (covered == 0) {
                    break;
                }
            }
        }
        result[k] = QPointF(best.toPoint());
        taken.emplace_back(result[k], size);
    }
    return result;
}

void PlotView::set_overlay(OverlayKind kind, std::optional<Overlay> overlay) {
    PlotPicture::set_overlay(kind, std::move(overlay));
    update();
}

void PlotView::clear() {
    ++drawings_;
    PlotPicture::clear();
    ask_for_paint();
}

void PlotView::ask_for_paint() {
    // A drawing is some fifty lines, and a key into A draws three: one request until the box
    // has painted, not one for every line, each of which Qt would merge into its dirty region.
    // The paint places the legends too, once, for the last of those drawings.
    if (!paint_asked_) {
        paint_asked_ = true;
        update();
    }
}

void PlotView::line(float x1, float y1, float x2, float y2, Rgb colour) {
    PlotPicture::line(x1, y1, x2, y2, colour);
    ask_for_paint();
}

void PlotView::show_legend(Legend legend, Rgb colour) {
    PlotPicture::show_legend(legend, colour);
    auto* label = static_cast<LegendLabel*>(legends_[static_cast<int>(legend)]);
    label->set_swatch(to_qcolor(colour));
    label->setVisible(true);
    ask_for_paint();
}

void PlotView::hide_legend(Legend legend) {
    PlotPicture::hide_legend(legend);
    legends_[static_cast<int>(legend)]->setVisible(false);
    ask_for_paint();
}

void PlotView::place_legends() {
    // Placed before a paint of a new drawing, when all its lines are known, and on a resize,
    // clear of the lines and of the "show lines" box.
    const std::array<QSizeF, 2> sizes = {QSizeF(legends_[0]->size()), QSizeF(legends_[1]->size())};
    const std::array<QPointF, 2> places =
        legend_places(QRectF(rect()), sizes, 6, {QRectF(show_lines_->geometry())});
    for (size_t k = 0; k < 2; ++k) {
        if (!legends_[k]->isHidden()) {
            legends_[k]->move(places[k].toPoint());
        }
    }
}

void PlotView::paintEvent(QPaintEvent*) {
    // The legends, children of the box, are painted after it, so they stand at their new
    // places in this same paint.
    if (paint_asked_) {
        place_legends();
        paint_asked_ = false;
    }
    QPainter painter(this);
    paint(painter, QRectF(rect()));
}

void PlotView::resizeEvent(QResizeEvent*) {
    const int margin = 6;
    show_lines_->adjustSize();
    show_lines_->move(width() - show_lines_->width() - margin, margin);
    place_legends();
}

void PlotView::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()) &&
        click_) {
        click_();
    }
}

void PlotView::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Space && click_) {
        click_();
        return;
    }
    QWidget::keyPressEvent(event);
}

SquareFrame::SquareFrame(QWidget* square, QWidget* parent) : QWidget(parent), square_(square) {
    square_->setParent(this);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
}

QSize SquareFrame::sizeHint() const {
    return square_->sizeHint();
}
QSize SquareFrame::minimumSizeHint() const {
    return square_->minimumSizeHint();
}

void SquareFrame::resizeEvent(QResizeEvent*) {
    const int side = std::min(width(), height());
    square_->setGeometry((width() - side) / 2, (height() - side) / 2, side, side);
}

} // namespace dir5
