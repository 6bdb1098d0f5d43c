// A family with its printed pages, from the window and from the batch mode: the sail pattern
// and the workshop sheet in every size's folder, each under its own name, and the same bytes
// whichever side wrote them.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <regex>
#include <sstream>

#include <QAction>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QTest>

#include "app/batch.h"
#include "exporters/exporter_table.h"
#include "tests/files/file_helpers.h"
#include "tests/files/save_folder.h"
#include "tests/ui/window_fixture.h"
#include "ui/workshop/page_painter.h"
#include "ui/workshop/size_family_window.h"

namespace dir5 {
namespace {

namespace fs = std::filesystem;
using testing::ShownWindow;

int pdf_pages(const fs::path& pdf) {
    QProcess process;
    process.start(QStringLiteral("pdfinfo"), {QString::fromStdString(pdf.string())});
    process.waitForFinished(60000);
    const QString info = QString::fromUtf8(process.readAllStandardOutput());
    const QStringList lines = info.split(QLatin1Char('\n'));
    for (const QString& line : lines) {
        if (line.startsWith(QStringLiteral("Pages:"))) {
            return line.mid(6).trimmed().toInt();
        }
    }
    return -1;
}

// A PDF with what the toolkit stamps on every document made (the time it was made, its
// document id) blanked, so that two makings of one page compare.
std::string unstamped(std::string pdf) {
    for (const char* stamp :
         {R"(\(D:[0-9]{14}[^)]*\))", R"(<[0-9A-Fa-f]{32}>)", R"(uuid:[0-9A-Fa-f-]{36})",
          R"([0-9]{4}-[0-9]{2}-[0-9]{2}T[0-9]{2}:[0-9]{2}:[0-9]{2}[^<"]*)"}) {
        pdf = std::regex_replace(pdf, std::regex(stamp), "STAMP");
    }
    return pdf;
}

std::vector<std::string> family_options() {
    std::vector<std::string> options;
    for (const Exporter& row : exporters()) {
        options.insert(options.end(), {row.option, row.family_name});
    }
    return options;
}

class FamilyPages : public ::testing::Test {
protected:
    void SetUp() override {
        std::string name = (fs::temp_directory_path() / "dir5_family_pages_XXXXXX").string();
        ASSERT_NE(::mkdtemp(name.data()), nullptr);
        folder = name;
    }
    void TearDown() override { fs::remove_all(folder); }

    // The window's family of `sizes` with every output ticked, into `out`.
    static void write_from_window(ShownWindow& w, const char* sizes, const fs::path& out) {
        w.window->findChild<QAction*>(QStringLiteral("size_family_menu"))->trigger();
        QApplication::processEvents();
        SizeFamilyWindow* f = w.window->size_family_window();
        ASSERT_NE(f, nullptr);
        QTest::keyClicks(f->sizes_field(), QString::fromLatin1(sizes));
        QTest::keyClicks(f->folder_field(), QString::fromStdString(out.string()));
        for (const Exporter& row : exporters()) {
            f->output(row.id)->setChecked(true);
        }
        QTest::mouseClick(f->write_button(), Qt::LeftButton);
        QTRY_VERIFY_WITH_TIMEOUT(!f->running() && f->write_button()->isEnabled(), 120000);
    }

    fs::path folder;
};

TEST_F(FamilyPages, TheBatchFamilyWritesThePatternAndTheSheetIntoEverySize) {
    std::vector<std::string> arguments = {
        "--batch", "--family", "150,200", "--out", (folder / "batch").string(), "--paper", "a4"};
    const std::vector<std::string> outputs = family_options();
    arguments.insert(arguments.end(), outputs.begin(), outputs.end());
    std::istringstream in;
    std::ostringstream out, err;
    ASSERT_EQ(run_batch(arguments, '.', in, out, err, paint_page), 0) << err.str();
    EXPECT_EQ(err.str(), "");
    for (const char* size : {"DIR5-150.00", "DIR5-200.00"}) {
        SCOPED_TRACE(size);
        const fs::path sized = folder / "batch" / size;
        EXPECT_GT(pdf_pages(sized / "kite-pattern.pdf"), 10);
        EXPECT_EQ(pdf_pages(sized / "kite-sheet.pdf"), 1);
        EXPECT_EQ(std::distance(fs::directory_iterator(sized), fs::directory_iterator()), 8);
    }
    // The tiled pattern of the start-up kite: its map and 119 A4 sheets.
    EXPECT_EQ(pdf_pages(folder / "batch" / "DIR5-150.00" / "kite-pattern.pdf"), 120);
}

// The window's family of a design, and the batch family of that design's file: the same files,
// byte for byte (the PDFs but for the time and id the toolkit stamps on them), the summary too;
// both tell the lines that do not fit, size by size.
TEST_F(FamilyPages, TheWindowAndTheBatchModeWriteTheSameFamily) {
    ShownWindow w;
    // The design as the builder left it: its line A12 cut to 100 cm, far too long for the
    // canopy at every size it scales to, saved to its file.
    w.type_over("A_length_11", "100");
    QTest::keyClick(w.field("A_length_11"), Qt::Key_Tab);
    const fs::path design_file = folder / "kite.DIR5.txt";
    w.picker.answer = QString::fromStdString(design_file.string());
    w.window->findChild<QAction*>(QStringLiteral("export"))->trigger();
    ASSERT_TRUE(fs::exists(design_file));

    write_from_window(w, "150,175", folder / "window");
    const QString told = w.window->size_family_window()->message()->text();

    std::vector<std::string> arguments = {
        "--batch", "--import", design_file.string(),       "--family",
        "150,175", "--out",    (folder / "batch").string()};
    const std::vector<std::string> outputs = family_options();
    arguments.insert(arguments.end(), outputs.begin(), outputs.end());
    std::istringstream in;
    std::ostringstream out, err;
    ASSERT_EQ(run_batch(arguments, '.', in, out, err, paint_page), 3) << err.str();

    // The window tells what the batch mode tells, after the count.
    ASSERT_FALSE(err.str().empty());
    EXPECT_EQ(told, QStringLiteral("2 of 2 sizes written.\n") +
                        QString::fromStdString(err.str()).trimmed());
    EXPECT_NE(err.str().find("DIR5-150.00: "), std::string::npos) << err.str();
    EXPECT_NE(err.str().find("DIR5-175.00: "), std::string::npos) << err.str();

    EXPECT_EQ(testing::read_bytes((folder / "window" / "summary.csv").string()),
              testing::read_bytes((folder / "batch" / "summary.csv").string()));
    for (const char* size : {"DIR5-150.00", "DIR5-175.00"}) {
        for (const Exporter& row : exporters()) {
            SCOPED_TRACE(std::string(size) + "/" + row.family_name);
            const std::string mine =
                testing::read_bytes((folder / "window" / size / row.family_name).string());
            const std::string theirs =
                testing::read_bytes((folder / "batch" / size / row.family_name).string());
            ASSERT_FALSE(mine.empty());
            if (row.needs_window_library) {
                EXPECT_TRUE(unstamped(mine) == unstamped(theirs));
            } else {
                EXPECT_TRUE(mine == theirs);
            }
        }
    }
}

// A size one of whose files cannot be written (a write-protected file, a FIFO that nobody reads
// under a file's name) is not counted as written by the window, as the batch mode neither
// counts it nor sums it up; both say the same of it.
TEST_F(FamilyPages, TheWindowCountsOnlyTheSizesWhoseEveryFileWasWritten) {
    // Short enough that the messages name the files in full.
    const fs::path out = folder / "w";
    testing::put_write_protected(out / "DIR5-150.00" / "kite.DIR5.txt");
    testing::put_unread_fifo(out / "DIR5-175.00" / "kite.csv");

    ShownWindow w;
    w.window->findChild<QAction*>(QStringLiteral("size_family_menu"))->trigger();
    QApplication::processEvents();
    SizeFamilyWindow* f = w.window->size_family_window();
    ASSERT_NE(f, nullptr);
    QTest::keyClicks(f->sizes_field(), QStringLiteral("150,175,200"));
    QTest::keyClicks(f->folder_field(), QString::fromStdString(out.string()));
    for (const Exporter& row : exporters()) {
        f->output(row.id)->setChecked(row.id == ExporterId::dimension_file ||
                                      row.id == ExporterId::cut_list);
    }
    QTest::mouseClick(f->write_button(), Qt::LeftButton);
    QTRY_VERIFY_WITH_TIMEOUT(!f->running() && f->write_button()->isEnabled(), 60000);
    const std::string failures =
        "DIR5-150.00: the file " + out.string() +
        "/DIR5-150.00/kite.DIR5.txt is write-protected; nothing was saved.\n"
        "DIR5-175.00: the file " +
        out.string() + "/DIR5-175.00/kite.csv could not be saved: no program is reading from it";
    EXPECT_EQ(f->message()->text().toStdString(), "1 of 3 sizes written.\n" + failures);
    EXPECT_EQ(testing::lines_of(testing::read_bytes((out / "summary.csv").string())).size(), 2u);

    std::istringstream in;
    std::ostringstream said, err;
    EXPECT_EQ(run_batch({"--batch", "--family", "150,175,200", "--out", out.string(), "--export",
                         "kite.DIR5.txt", "--cut-list", "kite.csv"},
                        '.', in, said, err, paint_page),
              1);
    EXPECT_EQ(err.str(), failures + "\n");
}

} // namespace
} // namespace dir5
