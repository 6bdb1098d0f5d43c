// The tiled and the single-page print of a layout, read back with poppler: the number of
// sheets, the check bar on every sheet at 300 dpi, and the crosses of neighbouring sheets over
// the same point of the layout.
#include "ui/workshop/pattern_pdf.h"

#include <algorithm>
#include <cmath>

#include <QColor>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace dir5 {
namespace {

QString run(const QString& program, const QStringList& arguments) {
    QProcess process;
    process.start(program, arguments);
    EXPECT_TRUE(process.waitForFinished(120000)) << program.toStdString();
    EXPECT_EQ(process.exitCode(), 0)
        << program.toStdString() << ": " << process.readAllStandardError().toStdString();
    return QString::fromUtf8(process.readAllStandardOutput());
}

bool save(const QByteArray& bytes, const QString& path) {
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

int pages_of(const QString& pdf) {
    const QRegularExpressionMatch match =
        QRegularExpression(QStringLiteral("Pages:\\s+(\\d+)")).match(run("pdfinfo", {pdf}));
    return match.hasMatch() ? match.captured(1).toInt() : -1;
}

// A layout of the given size whose painting is a grid of green lines every `spacing` mm from
// the layout's top left, run on well past its edges: on every sheet the lines show where the
// layout lies.
PatternPrint grid_layout(double width, double height, double x_line, double y_line) {
    PatternPrint print;
    print.width = width;
    print.height = height;
    print.title = QStringLiteral("test layout");
    print.notes << QStringLiteral("Seam allowance 10.00 mm");
    print.paint = [=](QPainter& p) {
        p.save();
        p.setPen(QPen(QColor(0, 160, 0), 0.5));
        p.drawLine(QPointF(x_line, -100), QPointF(x_line, height + 100));
        p.drawLine(QPointF(-100, y_line), QPointF(width + 100, y_line));
        p.setPen(QPen(Qt::black, 0.3));
        p.drawRect(QRectF(0, 0, width, height));
        p.restore();
    };
    return print;
}

struct CountCase {
    const char* name;
    double width;
    double height;
    Paper paper;
    int pages; // the assembly map and one page per sheet
};

class PatternPdfPages : public testing::TestWithParam<CountCase> {};

// A4 shows 190 by 262 mm per sheet in steps of 180 by 252, Letter 195.9 by 244.4 in steps of
// 185.9 by 234.4: 600 by 700 mm takes 4 by 3 sheets on either, 2000 by 1000 mm 12 by 4 on A4
// and 11 by 5 on Letter.
INSTANTIATE_TEST_SUITE_P(Sizes, PatternPdfPages,
                         testing::Values(CountCase{"small_a4", 150, 200, Paper::a4, 2},
                                         CountCase{"small_letter", 150, 200, Paper::letter, 2},
                                         CountCase{"middle_a4", 600, 700, Paper::a4, 13},
                                         CountCase{"middle_letter", 600, 700, Paper::letter, 13},
                                         CountCase{"wide_a4", 2000, 1000, Paper::a4, 49},
                                         CountCase{"wide_letter", 2000, 1000, Paper::letter, 56}),
                         [](const testing::TestParamInfo<CountCase>& info) {
                             return info.param.name;
                         });

TEST_P(PatternPdfPages, OneMapAndOneSheetPerTile) {
    const CountCase& c = GetParam();
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    QByteArray pdf;
    ASSERT_EQ(tiled_pattern_pdf(grid_layout(c.width, c.height, 50, 50), c.paper, pdf),
              std::nullopt);
    const QString path = folder.filePath(QStringLiteral("pattern.pdf"));
    ASSERT_TRUE(save(pdf, path));
    EXPECT_EQ(pages_of(path), c.pages);
    const QString info = run("pdfinfo", {path});
    EXPECT_TRUE(info.contains(c.paper == Paper::a4 ? QStringLiteral("595 x 842 pts")
                                                   : QStringLiteral("612 x 792 pts")))
        << info.toStdString();
}

bool is_bar(QColor c) {
    return c.blue() > 150 && c.red() < 100 && c.green() < 100;
}
bool is_cross(QColor c) {
    return c.red() > 150 && c.blue() > 150 && c.green() < 120;
}
bool is_grid(QColor c) {
    return c.green() - c.red() > 60 && c.green() - c.blue() > 60;
}

// The longest run of the check bar's blue along a row of `page`.
int longest_bar(const QImage& page) {
    int longest = 0;
    for (int y = 0; y < page.height(); ++y) {
        int run_length = 0;
        for (int x = 0; x < page.width(); ++x) {
            run_length = is_bar(page.pixelColor(x, y)) ? run_length + 1 : 0;
            longest = std::max(longest, run_length);
        }
    }
    return longest;
}

constexpr double px_per_mm = 300 / 25.4;

// The mean place, in page mm, of the pixels of `page` in the box `box` (mm) that `wanted`
// takes; (-1, -1) when there are none.
template <typename Wanted> QPointF centre_of(const QImage& page, QRectF box, Wanted wanted) {
    double sx = 0, sy = 0;
    int n = 0;
    for (int y = int(box.top() * px_per_mm); y < int(box.bottom() * px_per_mm); ++y) {
        for (int x = int(box.left() * px_per_mm); x < int(box.right() * px_per_mm); ++x) {
            if (x >= 0 && y >= 0 && x < page.width() && y < page.height() &&
                wanted(page.pixelColor(x, y))) {
                sx += x + 0.5;
                sy += y + 0.5;
                ++n;
            }
        }
    }
    if (n == 0) {
        return {-1, -1};
    }
    return {sx / n / px_per_mm, sy / n / px_per_mm};
}

class TiledPrint : public testing::Test {
protected:
    // 600 by 700 mm on A4: 4 columns and 3 rows, the sheets' grid from (-65, -33) of the
    // layout. The first sheet shows the layout from (-65, -33), the second from (115, -33), the
    // fifth from (-65, 219) and the sixth from (115, 219); the cross these four share stands at
    // (120, 224) of the layout, where the test's grid has its lines.
    void SetUp() override {
        ASSERT_TRUE(folder.isValid());
        QByteArray pdf;
        ASSERT_EQ(tiled_pattern_pdf(grid_layout(600, 700, 120, 224), Paper::a4, pdf), std::nullopt);
        path = folder.filePath(QStringLiteral("pattern.pdf"));
        ASSERT_TRUE(save(pdf, path));
        run("pdftoppm", {QStringLiteral("-png"), QStringLiteral("-r"), QStringLiteral("300"), path,
                         folder.filePath(QStringLiteral("page"))});
    }
    QImage page(int number) const {
        return QImage(
            folder.filePath(QStringLiteral("page-%1.png").arg(number, 2, 10, QChar('0'))));
    }
    QTemporaryDir folder;
    QString path;
};

TEST_F(TiledPrint, EverySheetHasTheTenCentimetreBar) {
    for (int number = 1; number <= 13; ++number) {
        const QImage image = page(number);
        ASSERT_FALSE(image.isNull()) << number;
        // 100 mm at 300 dpi is 1181.1 pixels.
        EXPECT_NEAR(longest_bar(image), 1181, 2) << "page " << number;
    }
}

TEST_F(TiledPrint, NeighboursCrossAtTheSamePointOfTheLayout) {
    struct Sheet {
        int pdf_page;
        QPointF cross;   // page mm where the shared cross must print
        double inward_x; // toward the middle of the sheet
        double inward_y;
    };
    // (120, 224) of the layout, less each sheet's origin, plus the 10 mm margin.
    const Sheet sheets[] = {
        {2, {195, 267}, -1, -1}, {3, {15, 267}, 1, -1}, {6, {195, 15}, -1, 1}, {7, {15, 15}, 1, 1}};
    for (const Sheet& sheet : sheets) {
        const QImage image = page(sheet.pdf_page);
        ASSERT_FALSE(image.isNull());
        const QPointF found =
            centre_of(image, QRectF(sheet.cross - QPointF(6, 6), QSizeF(12, 12)), is_cross);
        EXPECT_NEAR(found.x(), sheet.cross.x(), 0.5) << "page " << sheet.pdf_page;
        EXPECT_NEAR(found.y(), sheet.cross.y(), 0.5) << "page " << sheet.pdf_page;
        // The layout's lines through the cross, looked at 6 to 9 mm from it on the sheet's
        // side, clear of the cross's arms: the drawing registers with the cross.
        const QPointF vertical = centre_of(
            image, QRectF(found.x() - 3, found.y() + sheet.inward_y * 7.5 - 1.5, 6, 3), is_grid);
        EXPECT_NEAR(vertical.x(), found.x(), 0.5) << "page " << sheet.pdf_page;
        const QPointF horizontal = centre_of(
            image, QRectF(found.x() + sheet.inward_x * 7.5 - 1.5, found.y() - 3, 3, 6), is_grid);
        EXPECT_NEAR(horizontal.y(), found.y(), 0.5) << "page " << sheet.pdf_page;
    }
}

TEST_F(TiledPrint, EachSheetSaysWhereItGoes) {
    const QString seventh =
        run("pdftotext", {QStringLiteral("-f"), QStringLiteral("8"), QStringLiteral("-l"),
                          QStringLiteral("8"), path, QStringLiteral("-")});
    EXPECT_TRUE(seventh.contains(QStringLiteral("row 2, column 3 \u2014 page 7 of 12")))
        << seventh.toStdString();
    EXPECT_TRUE(seventh.contains(QStringLiteral("10 cm")));
    const QString map =
        run("pdftotext", {QStringLiteral("-f"), QStringLiteral("1"), QStringLiteral("-l"),
                          QStringLiteral("1"), path, QStringLiteral("-")});
    EXPECT_TRUE(map.contains(QStringLiteral("Assembly map: 12 sheets, 3 rows of 4")))
        << map.toStdString();
    EXPECT_TRUE(map.contains(QStringLiteral("Seam allowance 10.00 mm")));
    // The map numbers every sheet.
    for (const char* number : {"1", "6", "12"}) {
        EXPECT_TRUE(
            map.contains(QRegularExpression(QStringLiteral("(^|\\s)%1(\\s|$)").arg(number))))
            << number;
    }
}

TEST(SinglePrint, OnePageTheSizeOfTheLayoutWithItsBar) {
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    QByteArray pdf;
    ASSERT_EQ(single_pattern_pdf(grid_layout(600, 700, 120, 224), pdf), std::nullopt);
    const QString path = folder.filePath(QStringLiteral("roll.pdf"));
    ASSERT_TRUE(save(pdf, path));
    EXPECT_EQ(pages_of(path), 1);
    // 620 by 735 mm: the layout, its 10 mm margin and the 15 mm foot strip, in whole points
    // as the PDF writer rounds them (the drawing is placed from the top left, unscaled).
    EXPECT_TRUE(run("pdfinfo", {path}).contains(QStringLiteral("1757 x 2083 pts")));
    // The bar stands 8 mm under the layout: only that strip is rendered.
    run("pdftoppm",
        {QStringLiteral("-png"), QStringLiteral("-r"), QStringLiteral("300"), QStringLiteral("-x"),
         QStringLiteral("0"), QStringLiteral("-y"), QStringLiteral("8400"), QStringLiteral("-W"),
         QStringLiteral("2000"), QStringLiteral("-H"), QStringLiteral("200"),
         QStringLiteral("-singlefile"), path, folder.filePath(QStringLiteral("strip"))});
    const QImage strip(folder.filePath(QStringLiteral("strip.png")));
    ASSERT_FALSE(strip.isNull());
    EXPECT_NEAR(longest_bar(strip), 1181, 2);
}

TEST(TiledPrintRefusal, AHugeLayoutIsRefusedWithNothingWritten) {
    QByteArray pdf;
    const std::optional<std::string> refusal =
        tiled_pattern_pdf(grid_layout(1e5, 1e5, 0, 0), Paper::a4, pdf);
    ASSERT_TRUE(refusal.has_value());
    EXPECT_EQ(*refusal, "the sail pattern would take 220732 sheets of A4, more than 500: print "
                        "it on one page for a plotter instead");
    EXPECT_TRUE(pdf.isEmpty());
    EXPECT_EQ(single_pattern_pdf(grid_layout(1e5, 1e5, 0, 0), pdf),
              "the sail pattern is larger than the largest PDF page (5.08 m)");
    EXPECT_TRUE(pdf.isEmpty());
}

TEST(PaperNames, BothWaysAndNothingElse) {
    EXPECT_EQ(paper_named("a4"), Paper::a4);
    EXPECT_EQ(paper_named("letter"), Paper::letter);
    EXPECT_EQ(paper_named("A4"), std::nullopt);
    EXPECT_EQ(paper_named(""), std::nullopt);
    EXPECT_EQ(paper_name(Paper::a4), "a4");
    EXPECT_EQ(paper_name(Paper::letter), "letter");
}

} // namespace
} // namespace dir5
