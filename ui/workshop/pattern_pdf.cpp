// The sail's pattern at full size on PDF pages: the sheets, their crosses, bars and map.
#include "ui/workshop/pattern_pdf.h"

#include <algorithm>
#include <cmath>

#include <QApplication>
#include <QBuffer>
#include <QLocale>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>

#include "model/decimal.h"
#include "model/workshop_units.h"

namespace dir5 {
namespace {

// The PDF's own resolution: fine enough that a line lands within a hundredth of a millimetre.
constexpr double dots_per_inch = 1200;
constexpr double dots_per_mm = dots_per_inch / mm_per_inch;

const QColor ink(0, 0, 0);
const QColor rule(140, 140, 140);

QColor of_rgb(unsigned rgb) {
    return QColor((rgb >> 16) & 0xff, (rgb >> 8) & 0xff, rgb & 0xff);
}

QFont font_of(double points, bool bold = false) {
    QFont f = QApplication::font();
    f.setPointSizeF(points);
    f.setBold(bold);
    return f;
}

// Text at a point of the page in mm (its baseline's left end, or its centre), in a font of
// `points`: the painter works in mm, the font in the device's own points.
void text_at(QPainter& p, QPointF at, const QString& text, double points, bool bold = false,
             bool centred = false) {
    p.save();
    p.translate(at);
    p.scale(1 / dots_per_mm, 1 / dots_per_mm);
    p.setFont(font_of(points, bold));
    p.setPen(ink);
    if (centred) {
        p.drawText(QRectF(-5000, -5000, 10000, 10000), Qt::AlignCenter, text);
    } else {
        p.drawText(QPointF(0, 0), text);
    }
    p.restore();
}

// The bar the builder measures with a ruler: exactly 100 mm, solid, with its words after it.
void paint_check_bar(QPainter& p, double x, double y) {
    p.save();
    p.setPen(Qt::NoPen);
    p.setBrush(of_rgb(check_bar_rgb));
    p.drawRect(QRectF(x, y, check_bar_length, 3));
    p.restore();
    text_at(p, {x + check_bar_length + 3, y + 2.8},
            QStringLiteral("10 cm: print at 100 % and measure this bar"), 7);
}

// A registration cross, its arms 4 mm long each way: inside the 5 mm to the sheet's edge.
void paint_cross(QPainter& p, QPointF at) {
    p.save();
    p.setPen(QPen(of_rgb(cross_rgb), 0.25, Qt::SolidLine, Qt::FlatCap));
    p.drawLine(at - QPointF(4, 0), at + QPointF(4, 0));
    p.drawLine(at - QPointF(0, 4), at + QPointF(0, 4));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(at, 2.0, 2.0);
    p.restore();
}

// The layout at full size within the page's rectangle `area` (mm), its point `origin` at the
// rectangle's top left.
void paint_layout(QPainter& p, const PatternPrint& print, const QRectF& area, QPointF origin) {
    p.save();
    p.setClipRect(area);
    p.translate(area.topLeft() - origin);
    print.paint(p);
    p.restore();
}

// A document of pages `page` mm, painted by `paint_pages` with the painter in mm.
QByteArray pdf_of(const QString& title, QSizeF page,
                  const std::function<void(QPdfWriter&, QPainter&)>& paint_pages) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    {
        QPdfWriter pdf(&buffer);
        pdf.setPageSize(QPageSize(page, QPageSize::Millimeter, QString(), QPageSize::ExactMatch));
        pdf.setPageMargins(QMarginsF(0, 0, 0, 0));
        pdf.setResolution(static_cast<int>(dots_per_inch));
        pdf.setTitle(title);
        pdf.setCreator(QStringLiteral("Vesk_VAZ_calculator"));
        QPainter painter(&pdf);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.scale(dots_per_mm, dots_per_mm);
        paint_pages(pdf, painter);
    }
    return bytes;
}

// The first page: the words, then every sheet at reduced scale over the layout, numbered.
void paint_map(QPainter& p, const PatternPrint& print, const Tiling& tiling) {
    const PaperSize paper = paper_size(tiling.paper());
    double y = page_margin + 6;
    text_at(p, {page_margin, y}, print.title, 12, true);
    y += 6;
    text_at(p, {page_margin, y},
            QStringLiteral("Assembly map: %1 sheets, %2 rows of %3; the layout is %4")
                .arg(tiling.count())
                .arg(tiling.rows())
                .arg(tiling.columns())
                .arg(layout_size(print.width, print.height, print.unit, 1)),
            9);
    for (const QString& note : print.notes) {
        y += 4.5;
        text_at(p, {page_margin, y}, note, 9);
    }
    y += 4.5;
    text_at(p, {page_margin, y},
            QStringLiteral("Lay each sheet over its neighbours along the shaded strips, the "
                           "crosses one over the other, and tape."),
            9);
    y += 5;

    // The map: the sheets' grid scaled to the room left above the foot strip.
    const SheetPoint grid = tiling.grid_origin();
    const double grid_w = static_cast<double>(tiling.columns()) * tiling.step_x() + tile_overlap;
    const double grid_h = static_cast<double>(tiling.rows()) * tiling.step_y() + tile_overlap;
    const QRectF room(page_margin, y, paper.width - 2 * page_margin,
                      paper.height - page_margin - page_footer - y - 2);
    const double scale = std::min(room.width() / grid_w, room.height() / grid_h);
    const QPointF corner(room.left() + (room.width() - grid_w * scale) / 2, room.top());
    p.save();
    p.translate(corner);
    p.scale(scale, scale);
    p.translate(-grid.x, -grid.y);
    print.paint(p);
    p.restore();
    p.save();
    p.setPen(QPen(rule, 0.2));
    p.setBrush(Qt::NoBrush);
    for (int number = 1; number <= tiling.count(); ++number) {
        const Tile tile = tiling.tile(number);
        const QRectF sheet(corner.x() + (tile.origin.x - grid.x) * scale,
                           corner.y() + (tile.origin.y - grid.y) * scale,
                           tiling.area_width() * scale, tiling.area_height() * scale);
        p.drawRect(sheet);
        text_at(p, sheet.center(), QString::number(number), std::clamp(scale * 150, 5.0, 20.0),
                true, true);
    }
    p.restore();
}

// One sheet: the layout's part, the strips it shares, its crosses, its place and the bar.
void paint_tile(QPainter& p, const PatternPrint& print, const Tiling& tiling, const Tile& tile) {
    const PaperSize paper = paper_size(tiling.paper());
    const QRectF area(page_margin, page_margin, tiling.area_width(), tiling.area_height());
    // The overlap strips it shares, lightly shaded under the drawing: the neighbour prints the
    // same 10 mm.
    p.save();
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(235, 235, 235));
    if (tile.column > 1) {
        p.drawRect(QRectF(area.left(), area.top(), tile_overlap, area.height()));
    }
    if (tile.column < tiling.columns()) {
        p.drawRect(QRectF(area.right() - tile_overlap, area.top(), tile_overlap, area.height()));
    }
    if (tile.row > 1) {
        p.drawRect(QRectF(area.left(), area.top(), area.width(), tile_overlap));
    }
    if (tile.row < tiling.rows()) {
        p.drawRect(QRectF(area.left(), area.bottom() - tile_overlap, area.width(), tile_overlap));
    }
    p.restore();
    paint_layout(p, print, area, QPointF(tile.origin.x, tile.origin.y));
    p.save();
    p.setPen(QPen(rule, 0.2));
    p.setBrush(Qt::NoBrush);
    p.drawRect(area);
    p.restore();
    for (const SheetPoint& cross : tile.crosses) {
        const SheetPoint at = tiling.on_page(tile, cross);
        paint_cross(p, QPointF(at.x, at.y));
    }
    const double foot = page_margin + tiling.area_height();
    text_at(p, {page_margin, foot + 5},
            QString::fromStdString(tiling.label(tile)) + QStringLiteral("   ") + print.title, 9,
            true);
    paint_check_bar(p, page_margin, foot + 8);
    (void)paper;
}

} // namespace

QString layout_size(double width_mm, double height_mm, DrawingUnit unit, int mm_decimals) {
    if (unit == DrawingUnit::mm) {
        return QStringLiteral("%1 by %2 mm")
            .arg(width_mm, 0, 'f', mm_decimals)
            .arg(height_mm, 0, 'f', mm_decimals);
    }
    // In exact decimal from the layout's own mm.
    const auto inches = [&](double mm) {
        return QString::fromStdString(
            (Decimal::from_double(mm) / exact_mm_per_inch()).fixed(mm_decimals + 1, '.'));
    };
    return QStringLiteral("%1 by %2 in").arg(inches(width_mm), inches(height_mm));
}

Paper locale_paper() {
    return QLocale().measurementSystem() == QLocale::ImperialUSSystem ? Paper::letter : Paper::a4;
}

std::optional<Paper> paper_named(std::string_view name) {
    if (name == "a4") {
        return Paper::a4;
    }
    if (name == "letter") {
        return Paper::letter;
    }
    return std::nullopt;
}

std::string paper_name(Paper paper) {
    return paper == Paper::a4 ? "a4" : "letter";
}

std::optional<std::string> tiled_pattern_pdf(const PatternPrint& print, Paper paper,
                                             QByteArray& pdf) {
    if (!(print.width > 0) || !(print.height > 0) || !std::isfinite(print.width) ||
        !std::isfinite(print.height)) {
        return std::string("the sail pattern has no size to print");
    }
    const Tiling tiling(print.width, print.height, paper);
    if (!tiling.printable()) {
        return "the sail pattern would take " + std::to_string(tiling.count()) + " sheets of " +
               (paper == Paper::a4 ? "A4" : "Letter") + ", more than " +
               std::to_string(most_tiles) + ": print it on one page for a plotter instead";
    }
    const PaperSize size = paper_size(paper);
    pdf =
        pdf_of(print.title, QSizeF(size.width, size.height), [&](QPdfWriter& writer, QPainter& p) {
            paint_map(p, print, tiling);
            paint_check_bar(p, page_margin, page_margin + tiling.area_height() + 8);
            for (int number = 1; number <= tiling.count(); ++number) {
                writer.newPage();
                paint_tile(p, print, tiling, tiling.tile(number));
            }
        });
    return std::nullopt;
}

std::optional<std::string> single_pattern_pdf(const PatternPrint& print, QByteArray& pdf) {
    if (!(print.width > 0) || !(print.height > 0) || !std::isfinite(print.width) ||
        !std::isfinite(print.height)) {
        return std::string("the sail pattern has no size to print");
    }
    // A PDF page is at most 200 inches each way.
    constexpr double largest_page = 5080;
    // The page holds the check bar and its words whatever the layout's width.
    const double width = std::max(print.width + 2 * page_margin, 200.0);
    const double height = print.height + 2 * page_margin + page_footer;
    if (width > largest_page || height > largest_page) {
        return std::string("the sail pattern is larger than the largest PDF page (5.08 m)");
    }
    pdf = pdf_of(print.title, QSizeF(width, height), [&](QPdfWriter&, QPainter& p) {
        const QRectF area(page_margin, page_margin, print.width, print.height);
        paint_layout(p, print, area, QPointF(0, 0));
        const double foot = page_margin + print.height;
        text_at(p, {page_margin, foot + 5},
                print.title + QStringLiteral("   the whole layout at full size"), 9, true);
        paint_check_bar(p, page_margin, foot + 8);
    });
    return std::nullopt;
}

} // namespace dir5
