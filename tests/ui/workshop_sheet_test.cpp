// The workshop sheet as a reader of PDF sees it: poppler's pdftotext finds the size, every
// line and every cut length; pdftoppm's rendering holds the planform, the plot and the 10 cm
// bar where they belong, in both bridling modes and under both separators.
#include <QAction>
#include <QDir>
#include <QImage>
#include <QProcess>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "app/batch.h"
#include "files/cut_list_csv.h"
#include "model/design.h"
#include "tests/files/file_helpers.h"
#include "tests/ui/window_fixture.h"
#include "ui/page_painter.h"
#include "ui/workshop_sheet.h"

namespace dir5::testing {
namespace {

struct SheetCase {
    const char* name;
    char separator;
    bool cascade;
};

class WorkshopSheet : public ::testing::TestWithParam<SheetCase> {};

QString run(const QString& program, const QStringList& arguments) {
    QProcess process;
    process.start(program, arguments);
    EXPECT_TRUE(process.waitForFinished(30000)) << program.toStdString();
    EXPECT_EQ(process.exitCode(), 0) << process.readAllStandardError().toStdString();
    return QString::fromUtf8(process.readAllStandardOutput());
}

// How many pixels of a region pass a test of their colour.
template <typename Test> int count(const QImage& image, const QRect& region, Test test) {
    int n = 0;
    for (int y = region.top(); y <= region.bottom(); ++y) {
        for (int x = region.left(); x <= region.right(); ++x) {
            n += test(image.pixelColor(x, y)) ? 1 : 0;
        }
    }
    return n;
}

bool near(QColor c, QColor to, int tolerance) {
    return std::abs(c.red() - to.red()) <= tolerance &&
           std::abs(c.green() - to.green()) <= tolerance &&
           std::abs(c.blue() - to.blue()) <= tolerance;
}

TEST_P(WorkshopSheet, PopplerReadsEveryLineAndSeesTheDrawingsWhereTheyBelong) {
    ShownWindow w(GetParam().separator);
    if (GetParam().cascade) {
        QTest::mouseClick(w.find<QRadioButton>(QStringLiteral("bridling_Option_1")),
                          Qt::LeftButton);
    }
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString pdf = folder.filePath(QStringLiteral("sheet.pdf"));
    w.picker.answer = pdf;
    w.find<QAction>(QStringLiteral("pdf_export"))->trigger();
    ASSERT_TRUE(QFileInfo::exists(pdf));
    ASSERT_TRUE(w.desktop.shown.empty());

    const QString text =
        run(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    const DesignState& state = w.window->design().state();
    EXPECT_TRUE(text.contains(QStringLiteral("A = ") + QString::fromStdString(w.local("150.00"))))
        << text.toStdString();
    EXPECT_TRUE(text.contains(GetParam().cascade ? QStringLiteral("cascade bridling")
                                                 : QStringLiteral("standard bridling")));
    // The start-up design brakes A11, A12, B5 and B6 at a handle of 25 cm, in either mode.
    EXPECT_TRUE(text.contains(QStringLiteral("bridling, handle = ") +
                              QString::fromStdString(w.local("25.00")) + QStringLiteral(" cm")))
        << text.toStdString();
    const CutList list = cut_list(state);
    for (const CutRow& row : list.rows) {
        EXPECT_TRUE(text.contains(QString::fromStdString(row.line))) << row.line;
        const std::string cut = row.cut_length.format(DecimalFormat::two_decimals, w.separator);
        EXPECT_TRUE(text.contains(QString::fromStdString(cut))) << row.line << " " << cut;
    }
    EXPECT_TRUE(text.contains(QStringLiteral("10 cm")));

    // Rendered at 50 dots per inch: an A4 page is 413 by 585 pixels.
    run(QStringLiteral("pdftoppm"),
        {QStringLiteral("-png"), QStringLiteral("-r"), QStringLiteral("50"),
         QStringLiteral("-singlefile"), pdf, folder.filePath(QStringLiteral("page"))});
    QImage page(folder.filePath(QStringLiteral("page.png")));
    ASSERT_FALSE(page.isNull());
    const double px = 50 / 25.4; // pixels per mm
    auto region = [&](double x, double y, double w_mm, double h_mm) {
        return QRect(int(x * px), int(y * px), int(w_mm * px), int(h_mm * px));
    };
    // The planform's wings, in their light blue, in the band under the heading, and nowhere
    // below it.
    auto wing = [](QColor c) { return near(c, QColor(205, 230, 250), 12); };
    EXPECT_GT(count(page, region(12, 34, 186, 50), wing), 300);
    EXPECT_EQ(count(page, region(12, 90, 186, 190), wing), 0);
    // The plot's green A lines and its red B profile inside the plot's box, and neither
    // anywhere else.
    auto green = [](QColor c) { return c.green() - c.red() > 40 && c.green() - c.blue() > 40; };
    auto red = [](QColor c) { return c.red() - c.green() > 60 && c.red() - c.blue() > 40; };
    EXPECT_GT(count(page, region(12, 86, 72, 72), green), 30);
    EXPECT_GT(count(page, region(12, 86, 72, 72), red), 10);
    EXPECT_EQ(count(page, region(12, 162, 186, 120), green), 0);
    // The calibration bar: a dark run exactly 100 mm long beside the plot.
    int longest = 0;
    for (int y = int(130 * px); y < int(160 * px); ++y) {
        int run_length = 0;
        for (int x = int(90 * px); x < page.width(); ++x) {
            run_length = page.pixelColor(x, y).lightness() < 80 ? run_length + 1 : 0;
            longest = std::max(longest, run_length);
        }
    }
    EXPECT_NEAR(longest, 100 * px, 2);
}

// The sheet names the dimension file the design was saved to, however many other files
// (the sheet itself among them) were saved since; before any, it says so.
TEST(WorkshopSheetFile, TheSheetNamesTheDesignsFileNotTheLastOneSaved) {
    ShownWindow w('.');
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    auto sheet_text = [&](const QString& name) {
        const QString pdf = folder.filePath(name);
        w.picker.answer = pdf;
        w.find<QAction>(QStringLiteral("pdf_export"))->trigger();
        return run(QStringLiteral("pdftotext"), {pdf, QStringLiteral("-")});
    };
    EXPECT_TRUE(sheet_text(QStringLiteral("first.pdf")).contains(QStringLiteral("not saved")));
    w.picker.answer = folder.filePath(QStringLiteral("kite.DIR5.txt"));
    w.find<QAction>(QStringLiteral("export"))->trigger();
    for (const QString& name : {QStringLiteral("second.pdf"), QStringLiteral("third.pdf")}) {
        const QString text = sheet_text(name);
        EXPECT_TRUE(text.contains(QStringLiteral("kite.DIR5.txt"))) << text.toStdString();
    }
}

// The command line's --pdf: the same sheet, of the design the options made.
TEST(WorkshopSheetBatch, ThePdfOptionWritesTheSheetOfTheDesign) {
    QTemporaryDir folder;
    const std::string pdf = folder.filePath(QStringLiteral("batch.pdf")).toStdString();
    std::ostringstream out, err;
    std::istringstream in;
    ASSERT_EQ(run_batch({"--batch", "--size", "200", "--cascade", "--pdf", pdf}, '.', in, out, err,
                        paint_page),
              0)
        << err.str();
    const QString text =
        run(QStringLiteral("pdftotext"), {QString::fromStdString(pdf), QStringLiteral("-")});
    EXPECT_TRUE(text.contains(QStringLiteral("A = 200.00 cm"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("cascade bridling")));
    EXPECT_TRUE(text.contains(QStringLiteral("A11+A12")));
    // Refused before anything runs: the sheet goes to a file only.
    EXPECT_EQ(run_batch({"--batch", "--pdf", "-"}, '.', in, out, err, paint_page), 2);
}

// The sheet's text as a reader finds it, its white space taken as single blanks and the
// font's "fi" ligature as the two letters.
QString sheet_words(const std::string& pdf) {
    return run(QStringLiteral("pdftotext"), {QString::fromStdString(pdf), QStringLiteral("-")})
        .simplified()
        .replace(QChar(0xfb01), QStringLiteral("fi"));
}

// How many red pixels the cut list of a sheet holds, below the plot.
int red_in_cut_list(const QTemporaryDir& folder, const std::string& pdf) {
    run(QStringLiteral("pdftoppm"),
        {QStringLiteral("-png"), QStringLiteral("-r"), QStringLiteral("50"),
         QStringLiteral("-singlefile"), QString::fromStdString(pdf),
         folder.filePath(QStringLiteral("list"))});
    QImage page(folder.filePath(QStringLiteral("list.png")));
    EXPECT_FALSE(page.isNull());
    const double px = 50 / 25.4;
    return count(page, QRect(int(12 * px), int(170 * px), int(186 * px), int(110 * px)),
                 [](QColor c) { return c.red() - c.green() > 60 && c.red() - c.blue() > 60; });
}

// The start-up design with A12 56.58 cm too short and B3 2.43 cm too long, as a file in
// `folder`.
std::string red_design(const QTemporaryDir& folder) {
    const std::string red = folder.filePath(QStringLiteral("red.DIR5.txt")).toStdString();
    std::ofstream(red, std::ios::binary)
        << with_line(with_line(startup_file('.'), 44, "A12 =\t100.00\t brake line = \t1"), 48,
                     "B3 =\t200.00\t brake line = \t0");
    return red;
}

// A design whose lines do not fit still gets its sheet, which says so at its top and beside
// each such line, printed red; the sheet of a design that fits has neither.
TEST(WorkshopSheetMisfits, ARedLineAndARefusedPairAreMarkedAndNamedAtTheTop) {
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    std::istringstream in;
    std::ostringstream out, err;
    const std::string red = red_design(folder);
    const std::string red_pdf = folder.filePath(QStringLiteral("red.pdf")).toStdString();
    ASSERT_EQ(run_batch({"--batch", "--import", red, "--pdf", red_pdf}, '.', in, out, err,
                        paint_page),
              3);
    QString text = sheet_words(red_pdf);
    EXPECT_TRUE(
        text.startsWith(QStringLiteral("2 lines do not fit: A12 56.58 cm too short; B3 2.43 cm "
                                       "too long DIR5 workshop sheet")))
        << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("does not fit: 56.58 cm too short")));
    EXPECT_TRUE(text.contains(QStringLiteral("does not fit: 2.43 cm too long")));
    EXPECT_EQ(text.count(QStringLiteral("does not fit:")), 2);
    EXPECT_GT(red_in_cut_list(folder, red_pdf), 20);

    const std::string pair_pdf = folder.filePath(QStringLiteral("ap170.pdf")).toStdString();
    ASSERT_EQ(run_batch({"--batch", "--cascade", "--a-primary", "170", "--pdf", pair_pdf}, '.', in,
                        out, err, paint_page),
              3);
    text = sheet_words(pair_pdf);
    EXPECT_TRUE(text.startsWith(
        QStringLiteral("3 lines do not fit: A11+A12 10.16 cm too long; A11 its junction lies "
                       "beyond the canopy; A12 its junction lies beyond the canopy")))
        << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("does not fit: 10.16 cm too long")));
    EXPECT_EQ(text.count(QStringLiteral("does not fit: its junction lies beyond the canopy")), 2);

    const std::string fits_pdf = folder.filePath(QStringLiteral("fits.pdf")).toStdString();
    ASSERT_EQ(run_batch({"--batch", "--pdf", fits_pdf}, '.', in, out, err, paint_page), 0);
    text = sheet_words(fits_pdf);
    EXPECT_TRUE(text.startsWith(QStringLiteral("DIR5 workshop sheet"))) << text.toStdString();
    EXPECT_FALSE(text.contains(QStringLiteral("not fit")));
    EXPECT_EQ(red_in_cut_list(folder, fits_pdf), 0);
}

// The sheet prints the lengths at which the whole kite fits, not those of a line on its own:
// A7 of the start-up design from 171.97 to 195.93 (on its own from 171.91 to 196.90).
TEST(WorkshopSheetRanges, AreTheWholeKites) {
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    std::istringstream in;
    std::ostringstream out, err;
    const std::string pdf = folder.filePath(QStringLiteral("start.pdf")).toStdString();
    ASSERT_EQ(run_batch({"--batch", "--pdf", pdf}, '.', in, out, err, paint_page), 0);
    const QString text = sheet_words(pdf);
    EXPECT_TRUE(text.contains(QStringLiteral("whole kite fits from (cm)"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("whole kite fits to (cm)")));
    EXPECT_TRUE(text.contains(QStringLiteral("A7 A 2 no 184.38 171.97 195.93")))
        << text.toStdString();
    // The reader takes the names, rows and quantities of the first lines apart from the rest.
    EXPECT_TRUE(text.contains(QStringLiteral("no 177.33 166.88 190.77 none 177.33 yes")))
        << text.toStdString();
    EXPECT_FALSE(text.contains(QStringLiteral("196.90")));
}

// The sheet in the workshop's unit: in inches every length of the list to the sixteenth, the
// ends of the whole kite's range inward, the allowances in decimal inches, a line that does
// not fit told in inches; in mm with one decimal. The design's own A stays in cm.
TEST(WorkshopSheetUnits, InInchesToTheSixteenthAndInMillimetres) {
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    std::istringstream in;
    std::ostringstream out, err;
    const std::string inches = folder.filePath(QStringLiteral("in.pdf")).toStdString();
    ASSERT_EQ(run_batch({"--batch", "--pdf", inches, "--units", "in"}, '.', in, out, err,
                        paint_page),
              0)
        << err.str();
    QString text = sheet_words(inches);
    for (const char* words :
         {"A = 150.00 cm", "Cut lengths in inches, to the nearest 1/16 in",
          "loop allowance 0.0000 in \u00d7 2 loops per line", "sleeve allowance 0.0000 in",
          "tolerance \u00b1 0.1969 in", "design length (in)", "cut length (in)",
          // A7: 184.38 cm, the whole kite from 171.97 to 195.93 cm.
          "A7 A 2 no 72 9/16 67 3/4 77 1/8 none 72 9/16 yes",
          "A12 A 2 yes 63 1/2 61 11/16 71 7/16 none 63 1/2 yes", "total A 24 1699 3/16",
          "total B 12 741 9/16"}) {
        EXPECT_TRUE(text.contains(QString::fromUtf8(words))) << words << "\n" << text.toStdString();
    }
    EXPECT_FALSE(text.contains(QStringLiteral("(cm)")));

    const std::string millimetres = folder.filePath(QStringLiteral("mm.pdf")).toStdString();
    ASSERT_EQ(run_batch({"--batch", "--pdf", millimetres, "--units", "mm"}, '.', in, out, err,
                        paint_page),
              0)
        << err.str();
    text = sheet_words(millimetres);
    for (const char* words : {"Cut lengths", "loop allowance 0.0 mm \u00d7 2 loops per line",
                              "tolerance \u00b1 5.0 mm", "design length (mm)",
                              "A7 A 2 no 1843.8 1719.7 1959.3 none 1843.8 yes",
                              "total A 24 43159.8"}) {
        EXPECT_TRUE(text.contains(QString::fromUtf8(words))) << words << "\n" << text.toStdString();
    }
    EXPECT_FALSE(text.contains(QStringLiteral("1/16")));

    const std::string red = red_design(folder);
    const std::string red_pdf = folder.filePath(QStringLiteral("red.pdf")).toStdString();
    ASSERT_EQ(run_batch({"--batch", "--import", red, "--pdf", red_pdf, "--units", "in"}, '.', in,
                        out, err, paint_page),
              3);
    text = sheet_words(red_pdf);
    // 56.58 cm and 2.43 cm.
    EXPECT_TRUE(text.startsWith(
        QStringLiteral("2 lines do not fit: A12 22.2756 in too short; B3 0.9567 in too long")))
        << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("does not fit: 22.2756 in too short")));
}

// A word as poppler places it on the page, in points from the top left corner.
struct PlacedWord {
    QString text;
    QRectF box;
};

std::vector<PlacedWord> placed_words(const std::string& pdf) {
    const QString xhtml =
        run(QStringLiteral("pdftotext"),
            {QStringLiteral("-bbox"), QString::fromStdString(pdf), QStringLiteral("-")});
    static const QRegularExpression word(
        QStringLiteral("<word xMin=\"([0-9.]+)\" yMin=\"([0-9.]+)\" xMax=\"([0-9.]+)\" "
                       "yMax=\"([0-9.]+)\">([^<]*)</word>"));
    std::vector<PlacedWord> words;
    for (const QRegularExpressionMatch& m : word.globalMatch(xhtml)) {
        words.push_back(
            {m.captured(5), QRectF(QPointF(m.captured(1).toDouble(), m.captured(2).toDouble()),
                                   QPointF(m.captured(3).toDouble(), m.captured(4).toDouble()))});
    }
    return words;
}

// The text poppler reads inside a band of the page, `top` to `bottom` points from its top.
QString words_between(const std::string& pdf, int top, int bottom) {
    return run(QStringLiteral("pdftotext"),
               {QStringLiteral("-r"), QStringLiteral("72"), QStringLiteral("-x"),
                QStringLiteral("0"), QStringLiteral("-y"), QString::number(top),
                QStringLiteral("-W"), QStringLiteral("600"), QStringLiteral("-H"),
                QString::number(bottom - top), QString::fromStdString(pdf), QStringLiteral("-")})
        .simplified();
}

// The planform on A4 is 186 mm wide: its letters and values are printed at 7.5 points, as
// tall against the 14-point title as the font makes them, and every dimension reads as the
// letter, "=" and its value. The cut-length rule names the sleeve allowance in full.
TEST(WorkshopSheetLabels, ThePlanformReadsAtSevenPointsEachLetterWithItsValue) {
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    std::istringstream in;
    std::ostringstream out, err;
    const std::string pdf = folder.filePath(QStringLiteral("sheet.pdf")).toStdString();
    ASSERT_EQ(run_batch({"--batch", "--pdf", pdf}, '.', in, out, err, paint_page), 0);

    const std::vector<PlacedWord> words = placed_words(pdf);
    ASSERT_FALSE(words.empty());
    ASSERT_EQ(words[0].text, QStringLiteral("DIR5"));
    const double points_per_height = 14 / words[0].box.height();
    // The planform lies 34 to 84 mm from the top of the page: 96 to 238 points.
    int labels = 0;
    for (const PlacedWord& w : words) {
        if (w.box.top() > 96 && w.box.bottom() < 240) {
            ++labels;
            EXPECT_GE(w.box.height() * points_per_height, 7.0) << w.text.toStdString();
        }
    }
    EXPECT_GT(labels, 40);
    // Every word on the paper, none past the right margin of the A4 page (595 points wide).
    for (const PlacedWord& w : words) {
        EXPECT_LT(w.box.right(), 595 - 30) << w.text.toStdString();
    }

    const QString planform = words_between(pdf, 96, 240);
    for (const char* dimension :
         {"A = 150.00", "H = 13.05", "I = 93.02", "B = 75.00", "T = 6.00", "K = 3.30", "L = 15.00",
          "C = 106.07", "D = 106.07", "E = 43.93", "F = 150.00", "G = 114.81", "M = 12.45",
          "N = 5.40", "A-A spacing = 12.50", "B-B spacing = 25.00", "surface = 2.72 m\u00b2"}) {
        EXPECT_TRUE(planform.contains(QString::fromUtf8(dimension)))
            << dimension << " in " << planform.toStdString();
    }
    EXPECT_FALSE(planform.contains(QStringLiteral("A 150.00")));
    const QString text = sheet_words(pdf);
    EXPECT_TRUE(text.contains(QStringLiteral(
        "cut length = design length \u00f7 (1 + stretch) + loops \u00d7 loop allowance + sleeve "
        "allowance")))
        << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("standard bridling, handle = 25.00 cm")));
}

// A kite without brake lines has no handle to make, and its sheet says so.
TEST(WorkshopSheetLabels, WithoutBrakeLinesThereIsNoHandle) {
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    std::istringstream in;
    std::ostringstream out, err;
    const std::string file = folder.filePath(QStringLiteral("free.DIR5.txt")).toStdString();
    std::string design = startup_file('.');
    design = with_line(design, 43, "A11 =\t169.08\t brake line = \t0");
    design = with_line(design, 44, "A12 =\t161.33\t brake line = \t0");
    design = with_line(design, 50, "B5 =\t143.58\t brake line = \t0");
    design = with_line(design, 51, "B6 =\t124.08\t brake line = \t0");
    std::ofstream(file, std::ios::binary) << design;
    const std::string pdf = folder.filePath(QStringLiteral("free.pdf")).toStdString();
    ASSERT_EQ(run_batch({"--batch", "--import", file, "--handle", "30", "--pdf", pdf}, '.', in, out,
                        err, paint_page),
              0)
        << err.str();
    const QString text = sheet_words(pdf);
    EXPECT_TRUE(text.contains(QStringLiteral("standard bridling, no brake lines")))
        << text.toStdString();
    EXPECT_FALSE(text.contains(QStringLiteral("handle =")));
}

INSTANTIATE_TEST_SUITE_P(Modes, WorkshopSheet,
                         ::testing::Values(SheetCase{"standard_point", '.', false},
                                           SheetCase{"standard_comma", ',', false},
                                           SheetCase{"cascade_point", '.', true},
                                           SheetCase{"cascade_comma", ',', true}),
                         [](const auto& info) { return std::string(info.param.name); });

// The sheet says at what tension to measure, whether the stretch is corrected and for what
// kite load, and beside each line the type and colour it is cut from, with a box to tick.
TEST(WorkshopSheetLines, TheTensionTheTypeAndColourAndATickBoxForEachLine) {
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    std::istringstream in;
    std::ostringstream out, err;
    const std::string plain_pdf = folder.filePath(QStringLiteral("plain.pdf")).toStdString();
    ASSERT_EQ(run_batch({"--batch", "--pdf", plain_pdf}, '.', in, out, err, paint_page), 0);
    QString text = sheet_words(plain_pdf);
    EXPECT_TRUE(text.contains(QStringLiteral("no kite load: no stretch correction")))
        << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("measure every line at 5.00 daN")));
    EXPECT_EQ(text.count(QStringLiteral(" none ")), 18);

    const std::string typed_pdf = folder.filePath(QStringLiteral("typed.pdf")).toStdString();
    ASSERT_EQ(run_batch({"--batch", "--pdf", typed_pdf, "--kite-load", "108", "--line-type",
                         "A=polyester 2 mm,B=Dyneema 1.5 mm,A12=none"},
                        '.', in, out, err, paint_page),
              0)
        << err.str();
    text = sheet_words(typed_pdf);
    EXPECT_TRUE(text.contains(QStringLiteral("kite load 108.00 daN, shared over the lines")))
        << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("measure every line at 5.00 daN")));
    EXPECT_EQ(text.count(QStringLiteral("polyester 2 mm, white")), 11);
    EXPECT_EQ(text.count(QStringLiteral("Dyneema 1.5 mm, yellow")), 6);
    // A5 cut 0.29 cm longer than its 184.44, A12 of "none" as designed.
    EXPECT_TRUE(text.contains(QStringLiteral("polyester 2 mm, white 184.73")));
    EXPECT_TRUE(text.contains(QStringLiteral("A12 A 2 yes 161.33 156.58 181.57 none 161.33")));

    // The boxes down the left edge of the list: one dark run down their left side for each of
    // the 18 lines (the rules under the titles and over the totals are a lighter grey), none
    // beside the totals.
    run(QStringLiteral("pdftoppm"),
        {QStringLiteral("-png"), QStringLiteral("-r"), QStringLiteral("150"),
         QStringLiteral("-singlefile"), QString::fromStdString(typed_pdf),
         folder.filePath(QStringLiteral("typed"))});
    QImage page(folder.filePath(QStringLiteral("typed.png")));
    ASSERT_FALSE(page.isNull());
    const double px = 150 / 25.4;
    int runs = 0;
    bool dark_before = false;
    for (int y = int(160 * px); y < page.height(); ++y) {
        bool dark = false;
        for (int x = int(12.8 * px); x <= int(13.2 * px); ++x) {
            dark = dark || page.pixelColor(x, y).lightness() < 128;
        }
        runs += dark && !dark_before ? 1 : 0;
        dark_before = dark;
    }
    EXPECT_EQ(runs, 18);
}

} // namespace
} // namespace dir5::testing
