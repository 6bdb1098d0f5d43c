// Workshop > Sail pattern used as a builder would: opened from its key, allowances typed with
// either separator, the PDF, DXF and SVG exported, and the preview following each key into A
// once.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include <QAction>
#include <QComboBox>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QTemporaryDir>

#include "app/batch.h"
#include "ui/workshop/page_painter.h"
#include "ui/workshop/pattern_painting.h"
#include "ui/workshop/pattern_window.h"
#include "window_fixture.h"

namespace dir5::testing {
namespace {

QString poppler(const QString& program, const QStringList& arguments) {
    QProcess process;
    process.start(program, arguments);
    EXPECT_TRUE(process.waitForFinished(120000));
    EXPECT_EQ(process.exitCode(), 0) << process.readAllStandardError().toStdString();
    return QString::fromUtf8(process.readAllStandardOutput());
}

class SailPatternWindow : public ::testing::TestWithParam<char> {};

PatternWindow* open_pattern(ShownWindow& w) {
    QTest::keyClick(w.window.get(), Qt::Key_P, Qt::ControlModifier | Qt::ShiftModifier);
    QApplication::processEvents();
    PatternWindow* pattern = w.window->findChild<PatternWindow*>(QStringLiteral("sail_pattern"));
    EXPECT_NE(pattern, nullptr);
    return pattern;
}

void type_into(PatternWindow* pattern, const char* name, const QString& keys) {
    QLineEdit* field = pattern->findChild<QLineEdit*>(QString::fromLatin1(name));
    ASSERT_NE(field, nullptr);
    field->setFocus();
    field->selectAll();
    QTest::keyClicks(field, keys);
    QTest::keyClick(field, Qt::Key_Return);
}

TEST_P(SailPatternWindow, OpensFromItsKeyAndTakesAllowancesWithEitherSeparator) {
    ShownWindow w(GetParam());
    PatternWindow* pattern = open_pattern(w);
    ASSERT_NE(pattern, nullptr);
    EXPECT_TRUE(pattern->isVisible());
    EXPECT_EQ(pattern->findChild<QLineEdit*>(QStringLiteral("seam_allowance"))->text(),
              QString::fromStdString(w.local("10.00")));
    EXPECT_EQ(pattern->findChild<QLineEdit*>(QStringLiteral("hem_allowance"))->text(),
              QString::fromStdString(w.local("15.00")));

    // Both separators whatever the locale's.
    type_into(pattern, "seam_allowance", QStringLiteral("12,5"));
    type_into(pattern, "hem_allowance", QStringLiteral("20.25"));
    const SailAllowances& a = w.window->design().state().cut_allowances.sail;
    EXPECT_EQ(a.seam_allowance.format(DecimalFormat::two_decimals, '.'), "12.50");
    EXPECT_EQ(a.hem_allowance.format(DecimalFormat::two_decimals, '.'), "20.25");
    EXPECT_EQ(user_settings().value(QStringLiteral("pattern/seam_allowance")).toString(),
              QStringLiteral("12.50"));
    EXPECT_EQ(user_settings().value(QStringLiteral("pattern/hem_allowance")).toString(),
              QStringLiteral("20.25"));
    ASSERT_TRUE(pattern->preview()->pattern().has_value());
    EXPECT_EQ(
        pattern->preview()->pattern()->seam_allowance.format(DecimalFormat::two_decimals, '.'),
        "12.50");

    // Something that is no length is refused in words and changes nothing.
    type_into(pattern, "hem_allowance", QStringLiteral("2x"));
    EXPECT_FALSE(pattern->findChild<QLabel*>(QStringLiteral("pattern_message"))->text().isEmpty());
    EXPECT_EQ(w.window->design().state().cut_allowances.sail.hem_allowance.format(
                  DecimalFormat::two_decimals, '.'),
              "20.25");

    // The layout in one piece, kept.
    pattern->findChild<QComboBox*>(QStringLiteral("pattern_layout"))->setCurrentIndex(1);
    EXPECT_TRUE(w.window->design().state().cut_allowances.sail.one_piece);
    EXPECT_EQ(user_settings().value(QStringLiteral("pattern/one_piece")).toString(),
              QStringLiteral("true"));
    ASSERT_TRUE(pattern->preview()->pattern().has_value());
    EXPECT_EQ(pattern->preview()->pattern()->pieces.size(), 1u);
}

TEST_P(SailPatternWindow, ExportsThePdfOnThePaperChosen) {
    ShownWindow w(GetParam());
    PatternWindow* pattern = open_pattern(w);
    ASSERT_NE(pattern, nullptr);
    pattern->findChild<QComboBox*>(QStringLiteral("pattern_paper"))->setCurrentIndex(1);
    EXPECT_EQ(user_settings().value(QStringLiteral("pattern/paper")).toString(),
              QStringLiteral("letter"));
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString pdf = folder.filePath(QStringLiteral("sail.pdf"));
    w.picker.answer = pdf;
    QTest::mouseClick(pattern->findChild<QPushButton*>(QStringLiteral("export_pdf")),
                      Qt::LeftButton);
    ASSERT_TRUE(QFileInfo::exists(pdf));
    EXPECT_TRUE(w.desktop.shown.empty());
    ASSERT_FALSE(w.picker.requests.empty());
    EXPECT_EQ(w.picker.requests.back().title, QStringLiteral("Export the sail pattern as PDF"));
    const QString info = poppler(QStringLiteral("pdfinfo"), {pdf});
    EXPECT_TRUE(info.contains(QStringLiteral("612 x 792 pts"))) << info.toStdString();
    // The window names the sheets the print takes; the PDF has them after its map.
    const QString sheets = pattern->findChild<QLabel*>(QStringLiteral("pattern_sheets"))->text();
    const QRegularExpressionMatch count =
        QRegularExpression(QStringLiteral(": (\\d+) sheets")).match(sheets);
    ASSERT_TRUE(count.hasMatch()) << sheets.toStdString();
    EXPECT_TRUE(info.contains(
        QRegularExpression(QStringLiteral("Pages:\\s+%1\n").arg(count.captured(1).toInt() + 1))))
        << info.toStdString();
    const QString first = poppler(QStringLiteral("pdftotext"),
                                  {QStringLiteral("-f"), QStringLiteral("2"), QStringLiteral("-l"),
                                   QStringLiteral("2"), pdf, QStringLiteral("-")});
    EXPECT_TRUE(
        first.contains(QStringLiteral("row 1, column 1 \u2014 page 1 of ") + count.captured(1)))
        << first.toStdString();
}

std::string file_bytes(const QString& path) {
    std::ifstream in(path.toStdString(), std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

// The window's DXF and SVG of the start-up design with the default allowances (10 mm at the
// seams, 15 mm at the hems) are the reviewed files, whatever the separator: a layout of
// 3024.358 by 1569.384 mm, in mm.
struct PatternFileCase {
    const char* name;
    const char* button;
    const char* caption;
    const char* title;
    const char* pattern; // the dialog's filter for the format
    const char* golden;
    const char* size; // the drawing's size as the file says it
};

TEST_P(SailPatternWindow, ExportsTheDxfAndTheSvgFromItsButtons) {
    const std::vector<PatternFileCase> cases = {
        {"dxf", "export_dxf", "Export DXF\u2026", "Export the sail pattern as DXF", "*.dxf",
         "startup.dxf", "  9\n$EXTMAX\n 10\n3024.358\n 20\n1569.384\n"},
        {"svg", "export_svg", "Export SVG\u2026", "Export the sail pattern as SVG", "*.svg",
         "startup.svg", "width=\"3024.358mm\" height=\"1569.384mm\""},
    };
    for (const PatternFileCase& c : cases) {
        SCOPED_TRACE(c.name);
        ShownWindow w(GetParam());
        PatternWindow* pattern = open_pattern(w);
        ASSERT_NE(pattern, nullptr);
        QPushButton* button = pattern->findChild<QPushButton*>(QString::fromLatin1(c.button));
        ASSERT_NE(button, nullptr);
        EXPECT_EQ(button->text(), QString::fromUtf8(c.caption));
        QTemporaryDir folder;
        ASSERT_TRUE(folder.isValid());
        const QString path = folder.filePath(QStringLiteral("sail.") + QLatin1String(c.name));
        w.picker.answer = path;
        QTest::mouseClick(button, Qt::LeftButton);
        ASSERT_FALSE(w.picker.requests.empty());
        const FileRequest& asked = w.picker.requests.back();
        EXPECT_EQ(asked.kind, FileRequest::Kind::save);
        EXPECT_EQ(asked.title, QString::fromLatin1(c.title));
        EXPECT_TRUE(asked.patterns.contains(QString::fromLatin1(c.pattern)))
            << asked.patterns.join(QLatin1Char(' ')).toStdString();
        EXPECT_TRUE(asked.confirm_overwrite);
        EXPECT_TRUE(w.desktop.shown.empty());
        ASSERT_TRUE(QFileInfo::exists(path));
        const std::string written = file_bytes(path);
        EXPECT_NE(written.find(c.size), std::string::npos) << written.substr(0, 400);
        EXPECT_EQ(written,
                  file_bytes(QStringLiteral(DIR5_TEST_DATA "/pattern/") + QLatin1String(c.golden)));

        // A wider seam allowance typed in the window widens the drawing the file holds.
        type_into(pattern, "seam_allowance", QStringLiteral("12,5"));
        QTest::mouseClick(button, Qt::LeftButton);
        const std::string wider = file_bytes(path);
        EXPECT_EQ(wider.find(c.size), std::string::npos) << wider.substr(0, 400);
        EXPECT_NE(wider, written);
        EXPECT_TRUE(w.desktop.shown.empty());
    }
}

TEST_P(SailPatternWindow, ThePreviewRepaintsOncePerKeyIntoA) {
    ShownWindow w(GetParam());
    PatternWindow* pattern = open_pattern(w);
    ASSERT_NE(pattern, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(pattern));
    QApplication::processEvents();
    const double width_before = pattern->preview()->pattern()->width;
    QLineEdit* a = w.field("A");
    w.select_all(a);
    QApplication::processEvents();
    // Each key into A is one new design, and one painting of the preview.
    int before = pattern->preview()->paintings();
    QTest::keyClick(a, Qt::Key_3); // A = 3
    QApplication::processEvents();
    EXPECT_EQ(pattern->preview()->paintings(), before + 1);
    ASSERT_TRUE(pattern->preview()->pattern().has_value());
    const double width_at_3 = pattern->preview()->pattern()->width;
    EXPECT_LT(width_at_3, width_before);
    before = pattern->preview()->paintings();
    QTest::keyClick(a, Qt::Key_0); // A = 30
    QApplication::processEvents();
    EXPECT_EQ(pattern->preview()->paintings(), before + 1);
    before = pattern->preview()->paintings();
    QTest::keyClick(a, Qt::Key_0); // A = 300
    QApplication::processEvents();
    EXPECT_EQ(pattern->preview()->paintings(), before + 1);
    EXPECT_GT(pattern->preview()->pattern()->width, width_before);
    // Nothing painted while nothing changes.
    before = pattern->preview()->paintings();
    QApplication::processEvents();
    EXPECT_EQ(pattern->preview()->paintings(), before);
}

// The batch mode's printed pattern: the start-up design at A = 150 and 300 cm in three pieces.
// Its layouts are 3024.36 by 1569.38 mm and 5895.75 by 3069.38 mm; A4 shows 190 by 262 mm
// per sheet in steps of 180 by 252, Letter 195.9 by 244.4 in steps of 185.9 by 234.4: 17 by
// 7 sheets at 150 on either paper, 33 by 13 at 300 on A4 and 32 by 14 on Letter, each after
// the map. The single page is the layout with its margins and foot strip, 3044.36 by
// 1604.38 mm, in whole points.
struct BatchPrintCase {
    const char* name;
    std::vector<std::string> options;
    int pages;
    const char* page_size;
};

class BatchPatternPdf : public ::testing::TestWithParam<BatchPrintCase> {};

TEST_P(BatchPatternPdf, WritesTheSheetsTheTilingTakes) {
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const std::string pdf = folder.filePath(QStringLiteral("sail.pdf")).toStdString();
    std::vector<std::string> arguments = {"--batch", "--pattern-pdf", pdf};
    arguments.insert(arguments.end(), GetParam().options.begin(), GetParam().options.end());
    std::istringstream in;
    std::ostringstream out, err;
    const int status = run_batch(arguments, '.', in, out, err, paint_page);
    EXPECT_TRUE(status == 0 || status == 3) << err.str();
    const QString info = poppler(QStringLiteral("pdfinfo"), {QString::fromStdString(pdf)});
    EXPECT_TRUE(
        info.contains(QRegularExpression(QStringLiteral("Pages:\\s+%1\n").arg(GetParam().pages))))
        << info.toStdString();
    EXPECT_TRUE(info.contains(QString::fromLatin1(GetParam().page_size))) << info.toStdString();
}

INSTANTIATE_TEST_SUITE_P(
    Sizes, BatchPatternPdf,
    ::testing::Values(
        BatchPrintCase{"a150_a4", {"--paper", "a4"}, 120, "595 x 842 pts"},
        BatchPrintCase{"a150_letter", {"--paper", "letter"}, 120, "612 x 792 pts"},
        BatchPrintCase{"a300_a4", {"--size", "300", "--paper", "a4"}, 430, "595 x 842 pts"},
        BatchPrintCase{"a300_letter", {"--size", "300", "--paper", "letter"}, 449, "612 x 792 pts"},
        BatchPrintCase{"a150_single", {"--pattern-pdf-single"}, 1, "8630 x 4548 pts"}),
    [](const ::testing::TestParamInfo<BatchPrintCase>& info) { return info.param.name; });

TEST(BatchPatternPdfRefusal, APaperOrAFileItCannotTake) {
    std::istringstream in;
    std::ostringstream out, err;
    EXPECT_EQ(run_batch({"--batch", "--pattern-pdf", "x.pdf", "--paper", "a3"}, '.', in, out, err,
                        paint_page),
              2);
    EXPECT_NE(err.str().find("--paper a3: expected a4 or letter"), std::string::npos) << err.str();
    err.str("");
    EXPECT_EQ(run_batch({"--batch", "--pattern-pdf", "-"}, '.', in, out, err, paint_page), 2);
    EXPECT_NE(err.str().find("--pattern-pdf needs a file name"), std::string::npos) << err.str();
    // Without the window's library the run says so.
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    err.str("");
    EXPECT_EQ(run_batch({"--batch", "--pattern-pdf",
                         folder.filePath(QStringLiteral("sail.pdf")).toStdString()},
                        '.', in, out, err),
              1);
    EXPECT_NE(err.str().find("the sail pattern PDF needs the window's library"), std::string::npos)
        << err.str();
}

INSTANTIATE_TEST_SUITE_P(Separators, SailPatternWindow, ::testing::Values('.', ','),
                         [](const ::testing::TestParamInfo<char>& info) {
                             return info.param == '.' ? "dot" : "comma";
                         });

// Workshop > Units in inches: the pattern window names the layout's size in inches, and the
// printed pattern's first page too, its allowances still in the mm they were typed in.
TEST(SailPatternUnits, TheWindowAndThePrintGiveTheLayoutInInches) {
    ShownWindow w('.');
    PatternWindow* pattern = open_pattern(w);
    ASSERT_NE(pattern, nullptr);
    QLabel* sheets = pattern->findChild<QLabel*>(QStringLiteral("pattern_sheets"));
    ASSERT_NE(sheets, nullptr);
    // 3024.4 by 1569.4 mm with the default allowances, on A4.
    EXPECT_TRUE(sheets->text().startsWith(QStringLiteral("3024 by 1569 mm: ")))
        << sheets->text().toStdString();
    w.find<QAction>(QStringLiteral("units_in"))->trigger();
    EXPECT_TRUE(sheets->text().startsWith(QStringLiteral("119.1 by 61.8 in: ")))
        << sheets->text().toStdString();

    QByteArray pdf;
    ASSERT_EQ(design_pattern_pdf(w.window->design().state(), Paper::a4, false, pdf), std::nullopt);
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString path = folder.filePath(QStringLiteral("inches.pdf"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(pdf);
    file.close();
    const QString map = poppler(QStringLiteral("pdftotext"),
                                {QStringLiteral("-f"), QStringLiteral("1"), QStringLiteral("-l"),
                                 QStringLiteral("1"), path, QStringLiteral("-")});
    EXPECT_TRUE(map.contains(QStringLiteral("the layout is 119.07 by 61.79 in")))
        << map.toStdString();
    EXPECT_TRUE(map.contains(QStringLiteral("Seam allowance 10.00 mm")));
    w.find<QAction>(QStringLiteral("units_cm"))->trigger();
    EXPECT_TRUE(sheets->text().startsWith(QStringLiteral("3024 by 1569 mm: ")));
}

} // namespace
} // namespace dir5::testing
