// The planform drawing and the detail drawing, in canvas units (pixels at the smallest size).
#include "ui/views/planform_view.h"

#include <algorithm>
#include <cmath>

#include <QLabel>
#include <QLineEdit>
#include <QPaintEvent>
#include <QPainter>
#include <QPainterPath>

#include "model/reference_design.h"

namespace dir5 {
namespace {

// The reference kite in cm, so that the drawing has the true proportions.
constexpr double ref_A = reference_planform.A, ref_B = reference_planform.B,
                 ref_C = reference_planform.C, ref_D = reference_planform.D,
                 ref_H = reference_planform.H, ref_K = reference_planform.K,
                 ref_L = reference_planform.L, ref_M = reference_planform.M,
                 ref_N = reference_planform.N, ref_T = reference_planform.T;

const QColor ink(30, 40, 90);
const QColor panel_fill(255, 250, 205);
const QColor wing_fill(205, 230, 250);
const QColor band_fill(120, 140, 190);
const QColor leader_red(220, 0, 0);

// A dimension line with an arrow head at each end.
void dimension(QPainter& p, QPointF a, QPointF b) {
    p.drawLine(a, b);
    const QPointF d = b - a;
    const double length = std::hypot(d.x(), d.y());
    if (length == 0) {
        return;
    }
    const QPointF u = d / length;
    const QPointF n(-u.y(), u.x());
    const double head = 6, half = 2.5;
    QPainterPath arrows;
    arrows.moveTo(a);
    arrows.lineTo(a + u * head + n * half);
    arrows.lineTo(a + u * head - n * half);
    arrows.closeSubpath();
    arrows.moveTo(b);
    arrows.lineTo(b - u * head + n * half);
    arrows.lineTo(b - u * head - n * half);
    arrows.closeSubpath();
    p.save();
    p.setBrush(p.pen().color());
    p.drawPath(arrows);
    p.restore();
}

void letter(QPainter& p, QPointF at, const QString& text) {
    p.drawText(QRectF(at.x() - 10, at.y() - 9, 20, 18), Qt::AlignCenter, text);
}

// The planform: nose at the top, the centre panel between the wings, 1.5 canvas units per cm.
void draw_planform(QPainter& p) {
    const double k = 1.5;
    const QPointF nose(300, 30);
    const double half_B = ref_B / 2 * k;
    const double panel_left = nose.x() - half_B, panel_right = nose.x() + half_B;
    const double tail_y = nose.y() + ref_A * k;
    const double band_y = nose.y() + ref_H * k;
    const double tip_y = nose.y() + ref_D * k;
    const QPointF left_tip(panel_left - ref_C * k, tip_y);
    const QPointF right_tip(panel_right + ref_C * k, tip_y);

    p.setPen(QPen(ink, 1.2));
    p.setBrush(wing_fill);
    p.drawPolygon(
        QPolygonF({QPointF(panel_left, nose.y()), left_tip, QPointF(panel_left, tail_y)}));
    p.drawPolygon(
        QPolygonF({QPointF(panel_right, nose.y()), right_tip, QPointF(panel_right, tail_y)}));
    p.setBrush(panel_fill);
    p.drawRect(QRectF(QPointF(panel_left, nose.y()), QPointF(panel_right, tail_y)));
    p.setBrush(band_fill);
    p.drawRect(QRectF(QPointF(panel_left, nose.y()), QPointF(panel_right, band_y)));

    // The line of the wing tips, where I ends.
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(ink, 0.8, Qt::DashLine));
    p.drawLine(left_tip, right_tip);

    p.setPen(QPen(ink, 0.8));
    // A along the whole panel, on the right beyond the wing tip.
    const double a_x = 545;
    p.drawLine(QPointF(panel_right, nose.y()), QPointF(a_x + 6, nose.y()));
    p.drawLine(QPointF(panel_right, tail_y), QPointF(a_x + 6, tail_y));
    dimension(p, QPointF(a_x, nose.y()), QPointF(a_x, tail_y));
    // H across the band, on the left.
    const double h_x = 225;
    p.drawLine(QPointF(panel_left, nose.y()), QPointF(h_x - 6, nose.y()));
    p.drawLine(QPointF(panel_left, band_y), QPointF(h_x - 6, band_y));
    dimension(p, QPointF(h_x, nose.y() - 12), QPointF(h_x, nose.y()));
    dimension(p, QPointF(h_x, band_y + 12), QPointF(h_x, band_y));
    // I from the inner edge of the band to the line of the tips, inside the panel.
    dimension(p, QPointF(panel_left + 14, band_y), QPointF(panel_left + 14, tip_y));
    // B across the panel near the tail.
    dimension(p, QPointF(panel_left, tail_y - 14), QPointF(panel_right, tail_y - 14));

    // T: a short mark on the inner edge of the band, reached by a red leader line.
    const QPointF t_from(panel_right - ref_T * k - 4, band_y);
    const QPointF t_to(panel_right - 4, band_y);
    p.setPen(QPen(leader_red, 2));
    p.drawLine(t_from, t_to);
    p.setPen(QPen(leader_red, 1));
    p.drawLine((t_from + t_to) / 2, QPointF(416, 16));
}

// The detail: the band with its four triangles, and the right wing with its letters.
void draw_detail(QPainter& p) {
    // The band, 4 canvas units per cm.
    const double kb = 4;
    const QPointF band(690, 28);
    const double band_w = ref_B * kb, band_h = ref_H * kb;
    p.setPen(QPen(ink, 1.2));
    p.setBrush(band_fill.lighter(150));
    p.drawRect(QRectF(band, QSizeF(band_w, band_h)));
    p.setBrush(band_fill);
    for (int t = 1; t <= 4; ++t) {
        const double x = band.x() + t * ref_L * kb;
        p.drawPolygon(
            QPolygonF({QPointF(x - ref_K * kb / 2, band.y()), QPointF(x + ref_K * kb / 2, band.y()),
                       QPointF(x, band.y() + band_h * 0.7)}));
    }
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(ink, 0.8));
    const double y_dim = band.y() + band_h + 6;
    dimension(p, QPointF(band.x(), y_dim), QPointF(band.x() + ref_L * kb, y_dim));
    const double x1 = band.x() + ref_L * kb;
    dimension(p, QPointF(x1 - ref_K * kb / 2, band.y() - 6),
              QPointF(x1 + ref_K * kb / 2, band.y() - 6));
    dimension(p, QPointF(band.x() - 8, band.y()), QPointF(band.x() - 8, band.y() + band_h));
    QFont f = p.font();
    f.setBold(true);
    p.setFont(f);
    letter(p, QPointF(band.x() + ref_L * kb / 2, y_dim + 9), QStringLiteral("L"));
    letter(p, QPointF(x1 + 14, band.y() - 10), QStringLiteral("K"));
    letter(p, QPointF(band.x() - 18, band.y() + band_h / 2), QStringLiteral("H"));

    // The wing, 1 canvas unit per cm: root down the left side, tip to the right.
    const QPointF nose(700, 128);
    const QPointF tail(nose.x(), nose.y() + ref_A);
    const QPointF foot(nose.x(), nose.y() + ref_D);
    const QPointF tip(nose.x() + ref_C, foot.y());
    p.setPen(QPen(ink, 1.2));
    p.setBrush(wing_fill);
    p.drawPolygon(QPolygonF({nose, tip, tail}));
    // The small nose triangle: M along F from the nose, N back to the root.
    const QPointF along_F = nose + (tip - nose) * (ref_M / std::hypot(ref_C, ref_D)) * 2.2;
    const QPointF on_root = nose + QPointF(0, ref_N * 2.2);
    p.setBrush(band_fill);
    p.drawPolygon(QPolygonF({nose, along_F, on_root}));
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(ink, 0.8, Qt::DashLine));
    p.drawLine(foot, tip);
    // The bridle points B1 at the nose triangle and B6 at the tip.
    p.setPen(QPen(ink, 1));
    p.setBrush(QColor(255, 6, 45));
    const QPointF b1 = (along_F + on_root) / 2 + QPointF(4, 2);
    p.drawEllipse(b1, 3, 3);
    p.drawEllipse(tip, 3, 3);
    p.setBrush(Qt::NoBrush);
    letter(p, b1 + QPointF(0, 16), QStringLiteral("B1"));
    letter(p, tip + QPointF(16, -6), QStringLiteral("B6"));
    letter(p, (foot + tip) / 2 + QPointF(0, -9), QStringLiteral("C"));
    letter(p, (nose + foot) / 2 + QPointF(-10, 0), QStringLiteral("D"));
    letter(p, (foot + tail) / 2 + QPointF(-10, 0), QStringLiteral("E"));
    letter(p, (nose + tip) / 2 + QPointF(10, -8), QStringLiteral("F"));
    letter(p, (tail + tip) / 2 + QPointF(10, 8), QStringLiteral("G"));
    letter(p, (nose + along_F) / 2 + QPointF(10, -8), QStringLiteral("M"));
    letter(p, on_root + QPointF(-10, -4), QStringLiteral("N"));
}

} // namespace

PlanformView::PlanformView(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("planform"));
    setAutoFillBackground(true);
    QPalette p = palette();
    p.setColor(QPalette::Window, QColor(252, 252, 246));
    p.setColor(QPalette::WindowText, ink);
    setPalette(p);
}

double PlanformView::scale() const {
    return std::min(width() / static_cast<double>(canvas_size.width()),
                    height() / static_cast<double>(canvas_size.height()));
}

QPointF PlanformView::origin() const {
    const double s = scale();
    return {(width() - canvas_size.width() * s) / 2, (height() - canvas_size.height() * s) / 2};
}

void PlanformView::place(QWidget* widget, QPointF canvas) {
    placed_.push_back({widget, canvas});
    widget->move((origin() + canvas * scale()).toPoint());
}

void PlanformView::paintEvent(QPaintEvent* event) {
    // Every change of a field on the drawing repaints the drawing behind it; the art is drawn
    // once per size and device pixel ratio, as vector art, and then copied.
    const qreal ratio = devicePixelRatioF();
    if (art_.size() != size() * ratio || art_.devicePixelRatio() != ratio) {
        art_ = QPixmap(size() * ratio);
        art_.setDevicePixelRatio(ratio);
        art_.fill(palette().color(QPalette::Window));
        QPainter p(&art_);
        p.setRenderHint(QPainter::Antialiasing);
        p.setFont(font());
        p.translate(origin());
        p.scale(scale(), scale());
        draw_planform(p);
        draw_detail(p);
    }
    QPainter p(this);
    p.drawPixmap(
        event->rect(), art_,
        QRectF(QPointF(event->rect().topLeft()) * ratio, QSizeF(event->rect().size()) * ratio));
}

void PlanformView::join(const QLabel* caption, const QLineEdit* field, const QLabel* unit) {
    const auto same = std::find_if(joined_.begin(), joined_.end(),
                                   [&](const Joined& j) { return j.field == field; });
    if (same != joined_.end()) {
        *same = {caption, field, unit};
    } else {
        joined_.push_back({caption, field, unit});
    }
}

void PlanformView::paint_drawing(QPainter& p, const QRectF& box, double text_points) const {
    const double s =
        std::min(box.width() / canvas_size.width(), box.height() / canvas_size.height());
    p.save();
    p.translate(box.topLeft() + QPointF((box.width() - canvas_size.width() * s) / 2,
                                        (box.height() - canvas_size.height() * s) / 2));
    p.scale(s, s);
    p.setRenderHint(QPainter::Antialiasing);
    // Canvas units are the window's pixels at its smallest size: the texts keep the size they
    // have there, unless the drawing is so small that they would drop below `text_points`.
    const double device_per_point = p.device()->logicalDpiY() / 72.0;
    const double canvas_per_point = device_per_point / p.deviceTransform().m22();
    QFont f = font();
    f.setPixelSize(std::max(11, static_cast<int>(std::ceil(text_points * canvas_per_point))));
    p.setFont(f);
    p.setPen(palette().color(QPalette::WindowText));
    draw_planform(p);
    draw_detail(p);
    p.setFont(f);
    p.setPen(ink);
    auto joined = [&](const QWidget* widget) {
        return std::any_of(joined_.begin(), joined_.end(), [&](const Joined& j) {
            return widget == j.caption || widget == j.field || widget == j.unit;
        });
    };
    auto canvas_of = [&](const QWidget* widget) {
        for (const Placed& item : placed_) {
            if (item.widget == widget) {
                return QRectF(item.canvas, QSizeF(widget->width(), widget->sizeHint().height()));
            }
        }
        return QRectF();
    };
    for (const Joined& j : joined_) {
        // The window's caption ends in "= " or is the bare letter; on paper every dimension
        // reads the same way.
        QString caption = j.caption->text().trimmed();
        if (caption.endsWith(QLatin1Char('='))) {
            caption.chop(1);
        }
        QString text = caption.trimmed() + QStringLiteral(" = ") + j.field->text();
        if (j.unit != nullptr) {
            text += QLatin1Char(' ') + j.unit->text();
        }
        p.drawText(canvas_of(j.caption), Qt::AlignLeft | Qt::AlignVCenter | Qt::TextDontClip, text);
    }
    for (const Placed& item : placed_) {
        if (joined(item.widget)) {
            continue;
        }
        const QSizeF size(item.widget->width(), item.widget->sizeHint().height());
        const QRectF at(item.canvas, size);
        if (const auto* label = qobject_cast<const QLabel*>(item.widget)) {
            p.drawText(at, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextDontClip, label->text());
        } else if (const auto* field = qobject_cast<const QLineEdit*>(item.widget)) {
            const Qt::Alignment across = field->alignment() & Qt::AlignHorizontal_Mask;
            p.drawText(at.adjusted(2, 0, -2, 0), across | Qt::AlignVCenter | Qt::TextDontClip,
                       field->text());
        }
    }
    p.restore();
}

void PlanformView::changeEvent(QEvent* event) {
    if (event->type() == QEvent::PaletteChange || event->type() == QEvent::FontChange) {
        art_ = QPixmap();
    }
    QWidget::changeEvent(event);
}

void PlanformView::resizeEvent(QResizeEvent*) {
    for (const Placed& item : placed_) {
        item.widget->move((origin() + item.canvas * scale()).toPoint());
    }
}

} // namespace dir5
