// The sail's pattern on a painter: outlines, marks, attachment points and labels, in mm.
#include "ui/workshop/pattern_painting.h"

#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>

#include "exporters/exporter_table.h"
#include "model/arithmetic_failure.h"
#include "pattern/pattern_drawing.h"

namespace dir5 {
namespace {

// The layout's point on the painter: the pattern's y runs up, the page's down.
struct Flip {
    double height;
    QPointF operator()(PatternPoint p) const { return {p.x, height - p.y}; }
};

QPolygonF polygon(const std::vector<PatternPoint>& points, const Flip& flip) {
    QPolygonF shape;
    for (const PatternPoint& p : points) {
        shape << flip(p);
    }
    return shape;
}

// A label `height` mm high from its lower left corner: the font is sized in the painter's
// units by scaling a large pixel size down to the label's height.
void paint_label(QPainter& p, QPointF lower_left, double height, const QString& text) {
    if (!(height > 0)) {
        return;
    }
    p.save();
    p.translate(lower_left);
    p.scale(height / 100, height / 100);
    QFont font = p.font();
    font.setPixelSize(100);
    p.setFont(font);
    p.setPen(Qt::black);
    p.drawText(QPointF(0, 0), text);
    p.restore();
}

// The walk on a painter: each layer's pen taken as the layer begins, every label where the
// pattern's files write it.
class PainterSink : public PatternSink {
public:
    PainterSink(QPainter& p, double height) : p_(p), flip_{height} {}

    void begin_layer(PatternLayer layer) override {
        switch (layer) {
        case PatternLayer::cut:
            p_.setPen(QPen(cut_ink, 0.35, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
            break;
        case PatternLayer::draw: {
            QPen dashed(draw_ink, 0.3, Qt::CustomDashLine, Qt::FlatCap, Qt::MiterJoin);
            // Dashes of 3 mm with gaps of 1.5 mm: the pen's pattern is in widths of the pen.
            dashed.setDashPattern({3 / 0.3, 1.5 / 0.3});
            p_.setPen(dashed);
            break;
        }
        case PatternLayer::mark:
            p_.setPen(QPen(mark_ink, 0.25, Qt::SolidLine, Qt::FlatCap));
            break;
        case PatternLayer::text:
            break; // each label takes its black pen
        }
    }
    void outline(PatternLayer, const std::vector<PatternPoint>& points) override {
        p_.drawPolygon(polygon(points, flip_));
    }
    void line(PatternLayer, const PatternLine& line) override {
        p_.drawLine(flip_(line.from), flip_(line.to));
    }
    void text(PatternLayer, const PatternText& text) override {
        paint_label(p_, flip_(text.at), text.height, QString::fromStdString(text.text));
    }

private:
    QPainter& p_;
    Flip flip_;
};

} // namespace

void paint_sail_pattern(QPainter& p, const SailPattern& pattern) {
    p.save();
    p.setBrush(Qt::NoBrush);
    PainterSink sink(p, pattern.height);
    draw_pattern(pattern, sink);
    p.restore();
}

PatternPrint pattern_print(const SailPattern& pattern, char separator) {
    PatternPrint print;
    print.width = pattern.width;
    print.height = pattern.height;
    print.paint = [pattern](QPainter& p) { paint_sail_pattern(p, pattern); };
    const auto mm = [separator](const Decimal& value) {
        return QString::fromStdString(value.format(DecimalFormat::two_decimals, separator));
    };
    print.title = QStringLiteral("DIR5 sail pattern, ") + QString::fromStdString(pattern.size);
    print.unit = drawing_unit(pattern.unit);
    print.notes << (pattern.layout == PatternLayout::one_piece
                        ? QStringLiteral("Layout: the sail in one piece, no root seam")
                        : QStringLiteral("Layout: centre panel and two wings, joined by the "
                                         "root seams"))
                << QStringLiteral("Seam allowance %1 mm on each side of a seam; hem allowance "
                                  "%2 mm on the free edges")
                       .arg(mm(pattern.seam_allowance), mm(pattern.hem_allowance))
                << QStringLiteral("Red: cut line. Blue dashed: draw (seam) line. Green: marks.");
    return print;
}

std::optional<std::string> design_pattern_pdf(const DesignState& state, Paper paper,
                                              bool single_page, QByteArray& pdf) {
    SailPattern pattern;
    try {
        pattern = build_sail_pattern(state);
    } catch (const ArithmeticFailure& failure) {
        return export_failure(exporter(ExporterId::pattern_pdf), failure.what());
    }
    const PatternPrint print = pattern_print(pattern, state.decimal_separator);
    return single_page ? single_pattern_pdf(print, pdf) : tiled_pattern_pdf(print, paper, pdf);
}

} // namespace dir5
