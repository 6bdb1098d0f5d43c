// The two drawings below the bridle columns: the planform and the detail of band and wing.
#pragma once

#include <vector>

#include <QPixmap>
#include <QWidget>

class QLabel;
class QLineEdit;

namespace dir5 {

// A diagram of the kite with the dimension fields placed on it. The drawing is vector art on
// a fixed canvas (canvas_size) that scales to the widget; the fields stay at their natural
// size and keep their place on the drawing.
class PlanformView : public QWidget {
public:
    explicit PlanformView(QWidget* parent);

    static constexpr QSize canvas_size{1050, 285};

    // Puts `widget` (a child of this view) with its top left corner at `canvas` position.
    void place(QWidget* widget, QPointF canvas);

    // Says that `caption`, `field` and `unit` (each already placed; `unit` may be null) read
    // as one dimension: on paper, where the window's spacing of caption and field does not
    // hold, they are printed as one text at the caption's place, "B = 62.50". Joining a
    // field again replaces what it was joined with.
    void join(const QLabel* caption, const QLineEdit* field, const QLabel* unit = nullptr);

    // Paints the drawing and every caption and value placed on it into `box`, scaled to fit
    // with its proportions kept: the printed sheet shows the window's own drawing. Its texts
    // are at least `text_points` high on the painter's device, however small the drawing.
    void paint_drawing(QPainter& painter, const QRectF& box, double text_points) const;

    QSize sizeHint() const override { return canvas_size; }
    QSize minimumSizeHint() const override { return canvas_size; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    struct Placed {
        QWidget* widget;
        QPointF canvas;
    };
    struct Joined {
        const QLabel* caption;
        const QLineEdit* field;
        const QLabel* unit;
    };
    double scale() const;
    QPointF origin() const;

    std::vector<Placed> placed_;
    std::vector<Joined> joined_;
    QPixmap art_;
};

} // namespace dir5
