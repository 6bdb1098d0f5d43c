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
#include <optional>
#include <ostream>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "app/batch.h"
#include "files/cut_list_csv.h"
#include "model/design.h"
#include "tests/files/file_helpers.h"
#include "tests/ui/window_fixture.h"
#include "ui/workshop/page_painter.h"
#include "ui/workshop/workshop_sheet.h"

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

// The sheet's text as a reader finds it, its white space taken as single blanks and the
// font's "fi" ligature as the two letters.
QString sheet_words(const std::string& pdf) {
    return run(QStringLiteral("pdftotext"), {QString::fromStdString(pdf), QStringLiteral("-")})
        .simplified()
        .replace(QChar(0xfb01), QStringLiteral("fi"));
}

// Lines of the start-up design's file, each replaced by its number (counted from 1).
using ChangedLines = std::vector<std::pair<int, std::string>>;

// The sheet the command line writes with `options` into a folder of its own: "@pdf" in them stands
// for the sheet's path there, "@design" for a copy of the start-up design's file with `changed`
// lines.
struct BatchSheet {
    BatchSheet(std::vector<std::string> options, const ChangedLines& changed) {
        EXPECT_TRUE(folder.isValid());
        pdf = folder.filePath(QStringLiteral("sheet.pdf")).toStdString();
        const std::string design = folder.filePath(QStringLiteral("design.DIR5.txt")).toStdString();
        std::string file = startup_file('.');
        for (const auto& [number, text] : changed) {
            file = with_line(file, number, text);
        }
        std::ofstream(design, std::ios::binary) << file;
        for (std::string& option : options) {
            option = option == "@pdf" ? pdf : option == "@design" ? design : option;
        }
        std::istringstream in;
        std::ostringstream out, errors;
        exit_code = run_batch(options, '.', in, out, errors, paint_page);
        err = errors.str();
        written = QFileInfo::exists(QString::fromStdString(pdf));
        if (written) {
            words = sheet_words(pdf);
        }
    }

    // The page rendered at `dpi` dots per inch.
    QImage page(int dpi) const {
        const QString name = QStringLiteral("page-%1").arg(dpi);
        run(QStringLiteral("pdftoppm"),
            {QStringLiteral("-png"), QStringLiteral("-r"), QString::number(dpi),
             QStringLiteral("-singlefile"), QString::fromStdString(pdf), folder.filePath(name)});
        return QImage(folder.filePath(name + QStringLiteral(".png")));
    }

    QTemporaryDir folder;
    std::string pdf;
    int exit_code = -1;
    std::string err;
    bool written = false;
    QString words;
};

// How many red pixels the cut list of a sheet holds, below the plot.
int red_in_cut_list(const BatchSheet& sheet) {
    const QImage page = sheet.page(50);
    EXPECT_FALSE(page.isNull());
    const double px = 50 / 25.4;
    return count(page, QRect(int(12 * px), int(170 * px), int(186 * px), int(110 * px)),
                 [](QColor c) { return c.red() - c.green() > 60 && c.red() - c.blue() > 60; });
}

// The boxes to tick down the left edge of the list: one dark run down their left side for each line
// (the rules under the titles and over the totals are a lighter grey), none beside the totals.
int tick_boxes(const BatchSheet& sheet) {
    const QImage page = sheet.page(150);
    EXPECT_FALSE(page.isNull());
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
    return runs;
}

// The start-up design with A12 56.58 cm too short and B3 2.43 cm too long.
const ChangedLines red_lines = {{44, "A12 =\t100.00\t brake line = \t1"},
                                {48, "B3 =\t200.00\t brake line = \t0"}};

// A run of the command line and what its sheet says.
struct SheetRun {
    const char* name;
    std::vector<std::string> options;
    ChangedLines design;
    int exit_code = 0;
    // How the sheet's words begin, or "".
    const char* starts_with = "";
    std::vector<const char*> words;
    std::vector<const char*> absent;
    // Words found exactly so many times.
    std::vector<std::pair<const char*, int>> counted;
    // Whether the cut list holds red ink, when that is looked at.
    std::optional<bool> red_in_list;
    std::optional<int> tick_boxes;
};

void PrintTo(const SheetRun& run, std::ostream* out) {
    *out << run.name;
}

const SheetRun sheet_runs[] = {
    // The command line's --pdf: the same sheet as the window's, of the design the options made.
    {.name = "size_and_mode",
     .options = {"--batch", "--size", "200", "--cascade", "--pdf", "@pdf"},
     .words = {"A = 200.00 cm", "cascade bridling", "A11+A12"}},
    // Refused before anything runs: the sheet goes to a file only.
    {.name = "not_to_standard_output", .options = {"--batch", "--pdf", "-"}, .exit_code = 2},
    // A design whose lines do not fit still gets its sheet, which says so at its top and beside
    // each such line, printed red; the sheet of a design that fits has neither.
    {.name = "red_lines",
     .options = {"--batch", "--import", "@design", "--pdf", "@pdf"},
     .design = red_lines,
     .exit_code = 3,
     .starts_with = "2 lines do not fit: A12 56.58 cm too short; B3 2.43 cm too long DIR5 "
                    "workshop sheet",
     .words = {"does not fit: 56.58 cm too short", "does not fit: 2.43 cm too long"},
     .counted = {{"does not fit:", 2}},
     .red_in_list = true},
    {.name = "refused_pair",
     .options = {"--batch", "--cascade", "--a-primary", "170", "--pdf", "@pdf"},
     .exit_code = 3,
     .starts_with = "3 lines do not fit: A11+A12 10.16 cm too long; A11 its "
                    "junction lies beyond "
                    "the canopy; A12 its junction lies beyond the canopy",
     .words = {"does not fit: 10.16 cm too long"},
     .counted = {{"does not fit: its junction lies beyond the canopy", 2}}},
    {.name = "every_line_fits",
     .options = {"--batch", "--pdf", "@pdf"},
     .starts_with = "DIR5 workshop sheet",
     .absent = {"not fit"},
     .red_in_list = false},
    // The sheet prints the lengths at which the whole kite fits, not those of a line on its own: A7
    // of the start-up design from 171.97 to 195.93 (on its own from 171.91 to 196.90). The reader
    // takes the names, rows and quantities of the first lines apart from the rest.
    {.name = "whole_kite_ranges",
     .options = {"--batch", "--pdf", "@pdf"},
     .words = {"whole kite fits from (cm)", "whole kite fits to (cm)",
               "A7 A 2 no 184.38 171.97 195.93", "no 177.33 166.88 190.77 none 177.33 yes"},
     .absent = {"196.90"}},
    // The sheet in the workshop's unit: in inches every length of the list to the sixteenth, the
    // ends of the whole kite's range inward, the allowances in decimal inches; in mm with one
    // decimal; a line that does not fit told in inches. The design's own A stays in cm.
    {.name = "inches",
     .options = {"--batch", "--pdf", "@pdf", "--units", "in"},
     .words = {"A = 150.00 cm", "Cut lengths in inches, to the nearest 1/16 in",
               "loop allowance 0.0000 in \u00d7 2 loops per line", "sleeve allowance 0.0000 in",
               "tolerance \u00b1 0.1969 in", "design length (in)", "cut length (in)",
               // A7: 184.38 cm, the whole kite from 171.97 to 195.93 cm.
               "A7 A 2 no 72 9/16 67 3/4 77 1/8 none 72 9/16 yes",
               "A12 A 2 yes 63 1/2 61 11/16 71 7/16 none 63 1/2 yes", "total A 24 1699 3/16",
               "total B 12 741 9/16"},
     .absent = {"(cm)"}},
    {.name = "millimetres",
     .options = {"--batch", "--pdf", "@pdf", "--units", "mm"},
     .words = {"Cut lengths", "loop allowance 0.0 mm \u00d7 2 loops per line",
               "tolerance \u00b1 5.0 mm", "design length (mm)",
               "A7 A 2 no 1843.8 1719.7 1959.3 none 1843.8 yes", "total A 24 43159.8"},
     .absent = {"1/16"}},
    // 56.58 cm and 2.43 cm.
    {.name = "red_lines_in_inches",
     .options = {"--batch", "--import", "@design", "--pdf", "@pdf", "--units", "in"},
     .design = red_lines,
     .exit_code = 3,
     .starts_with = "2 lines do not fit: A12 22.2756 in too short; B3 0.9567 in too long",
     .words = {"does not fit: 22.2756 in too short"}},
    // A kite without brake lines has no handle to make, and its sheet says so.
    {.name = "no_brake_lines",
     .options = {"--batch", "--import", "@design", "--handle", "30", "--pdf", "@pdf"},
     .design = {{43, "A11 =\t169.08\t brake line = \t0"},
                {44, "A12 =\t161.33\t brake line = \t0"},
                {50, "B5 =\t143.58\t brake line = \t0"},
                {51, "B6 =\t124.08\t brake line = \t0"}},
     .words = {"standard bridling, no brake lines"},
     .absent = {"handle ="}},
    // The sheet says at what tension to measure, whether the stretch is corrected and for what kite
    // load, and beside each line the type and colour it is cut from, with a box to tick.
    {.name = "no_kite_load",
     .options = {"--batch", "--pdf", "@pdf"},
     .words = {"no kite load: no stretch correction", "measure every line at 5.00 daN"},
     .counted = {{" none ", 18}}},
    // A5 cut 0.29 cm longer than its 184.44, A12 of "none" as designed.
    {.name = "kite_load_and_line_types",
     .options = {"--batch", "--pdf", "@pdf", "--kite-load", "108", "--line-type",
                 "A=polyester 2 mm,B=Dyneema 1.5 mm,A12=none"},
     .words = {"kite load 108.00 daN, shared over the lines", "measure every line at 5.00 daN",
               "polyester 2 mm, white 184.73", "A12 A 2 yes 161.33 156.58 181.57 none 161.33"},
     .counted = {{"polyester 2 mm, white", 11}, {"Dyneema 1.5 mm, yellow", 6}},
     .tick_boxes = 18},
};

class WorkshopSheetBatch : public ::testing::TestWithParam<SheetRun> {};

TEST_P(WorkshopSheetBatch, TheSheetSaysWhatItsOptionsMade) {
    const SheetRun& c = GetParam();
    const BatchSheet sheet(c.options, c.design);
    ASSERT_EQ(sheet.exit_code, c.exit_code) << sheet.err;
    ASSERT_EQ(sheet.written, c.exit_code != 2);
    const std::string text = sheet.words.toStdString();
    if (*c.starts_with != '\0') {
        EXPECT_TRUE(sheet.words.startsWith(QString::fromUtf8(c.starts_with))) << text;
    }
    for (const char* words : c.words) {
        EXPECT_TRUE(sheet.words.contains(QString::fromUtf8(words))) << words << "\n" << text;
    }
    for (const char* words : c.absent) {
        EXPECT_FALSE(sheet.words.contains(QString::fromUtf8(words))) << words << "\n" << text;
    }
    for (const auto& [words, times] : c.counted) {
        EXPECT_EQ(sheet.words.count(QString::fromUtf8(words)), times) << words << "\n" << text;
    }
    if (c.red_in_list) {
        if (*c.red_in_list) {
            EXPECT_GT(red_in_cut_list(sheet), 20);
        } else {
            EXPECT_EQ(red_in_cut_list(sheet), 0);
        }
    }
    if (c.tick_boxes) {
        EXPECT_EQ(tick_boxes(sheet), *c.tick_boxes);
    }
}

INSTANTIATE_TEST_SUITE_P(Runs, WorkshopSheetBatch, ::testing::ValuesIn(sheet_runs),
                         [](const auto& info) { return std::string(info.param.name); });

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
    const BatchSheet sheet({"--batch", "--pdf", "@pdf"}, {});
    ASSERT_EQ(sheet.exit_code, 0) << sheet.err;
    const std::string& pdf = sheet.pdf;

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
    const QString& text = sheet.words;
    EXPECT_TRUE(text.contains(QStringLiteral(
        "cut length = design length \u00f7 (1 + stretch) + loops \u00d7 loop allowance + sleeve "
        "allowance")))
        << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("standard bridling, handle = 25.00 cm")));
}

INSTANTIATE_TEST_SUITE_P(Modes, WorkshopSheet,
                         ::testing::Values(SheetCase{"standard_point", '.', false},
                                           SheetCase{"standard_comma", ',', false},
                                           SheetCase{"cascade_point", '.', true},
                                           SheetCase{"cascade_comma", ',', true}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace dir5::testing
