// The comparison window as the builder uses it: File > Compare with…, the table, the tolerance,
// Swap, Export CSV, and the other design's profiles dashed over the plot.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include <QAction>
#include <QPushButton>
#include <QTableWidget>

#include "app/batch.h"
#include "model/design.h"
#include "model/drawing_surface.h"
#include "model/profile_plot.h"
#include "tests/ui/window_fixture.h"
#include "ui/workshop/comparison_window.h"

namespace dir5 {
namespace {

namespace fs = std::filesystem;
using testing::near;
using testing::pixel_of;
using testing::ShownWindow;

class ComparisonWindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string name = (fs::temp_directory_path() / "dir5_comparison_XXXXXX").string();
        ASSERT_NE(::mkdtemp(name.data()), nullptr);
        folder = name;
    }
    void TearDown() override { fs::remove_all(folder); }

    // The dimension file of the start-up design at `size`, as the batch mode writes it.
    std::string file_at(const char* size) {
        const std::string path = (folder / (std::string("kite") + size + ".DIR5.txt")).string();
        std::ostringstream out;
        std::ostringstream err;
        EXPECT_EQ(run_batch({"--batch", "--size", size, "--export", path}, '.', out, err), 0);
        return path;
    }
    // Chooses File > Compare with… and the file in the dialog.
    ComparisonWindow* compare(ShownWindow& w, const std::string& path) {
        w.picker.answer = QString::fromStdString(path);
        QAction* item = w.window->findChild<QAction*>(QStringLiteral("compare"));
        EXPECT_NE(item, nullptr);
        item->trigger();
        QApplication::processEvents();
        return w.window->comparison_window();
    }
    static QString cell(ComparisonWindow* c, int row, int column) {
        return c->table()->item(row, column)->text();
    }
    static std::vector<QString> row_of(ComparisonWindow* c, int row) {
        std::vector<QString> texts;
        for (int k = 0; k < c->table()->columnCount(); ++k) {
            texts.push_back(cell(c, row, k));
        }
        return texts;
    }
    static bool coloured(ComparisonWindow* c, int row) {
        return c->table()->item(row, 3)->background().color() ==
               ComparisonWindow::over_tolerance_colour();
    }

    fs::path folder;
};

TEST_F(ComparisonWindowTest, TheStartUpFileBesideTheStartUpDesignDiffersNowhere) {
    ShownWindow w;
    ComparisonWindow* c = compare(w, file_at("150"));
    ASSERT_NE(c, nullptr);
    EXPECT_TRUE(c->isVisible());
    ASSERT_EQ(c->table()->rowCount(), 37);
    ASSERT_EQ(c->table()->columnCount(), 8);
    EXPECT_EQ(c->table()->horizontalHeaderItem(1)->text(), QStringLiteral("this design"));
    EXPECT_EQ(c->table()->horizontalHeaderItem(2)->text(), QStringLiteral("kite150.DIR5.txt"));
    for (int r = 0; r < 37; ++r) {
        SCOPED_TRACE(r);
        EXPECT_EQ(cell(c, r, 2), QString());
        EXPECT_EQ(cell(c, r, 3), QStringLiteral("0.00"));
        EXPECT_EQ(cell(c, r, 4), QStringLiteral("0.00"));
        EXPECT_FALSE(coloured(c, r));
    }
    EXPECT_EQ(row_of(c, 27),
              (std::vector<QString>{"A11", "169.08", "", "0.00", "0.00", "1", "1", "no"}));
    EXPECT_TRUE(w.desktop.shown.empty());
}

TEST_F(ComparisonWindowTest, ADoubleSizeIsColouredUntilTheToleranceCoversItAndFollowsTheDesign) {
    ShownWindow w;
    ComparisonWindow* c = compare(w, file_at("300"));
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(row_of(c, 0),
              (std::vector<QString>{"A", "150.00", "300.00", "150.00", "100.00", "", "", "yes"}));
    EXPECT_EQ(row_of(c, 16),
              (std::vector<QString>{"surface", "2.72", "10.86", "8.14", "299.26", "", "", "yes"}));
    EXPECT_EQ(row_of(c, 35), (std::vector<QString>{"A primary", "97.83", "195.66", "97.83",
                                                   "100.00", "", "", "yes"}));
    for (int r = 0; r < 37; ++r) {
        EXPECT_TRUE(coloured(c, r)) << r;
    }

    // A tolerance of 150 cm: only what grew by more stays coloured (A2..A10, B1..B3 and the
    // other long lines; A, F and the 150.00 of the letters are equal to it).
    QLineEdit* tolerance = c->tolerance_field();
    tolerance->setFocus();
    tolerance->selectAll();
    QTest::keyClicks(tolerance, QStringLiteral("150"));
    QTest::keyClick(tolerance, Qt::Key_Return);
    EXPECT_FALSE(coloured(c, 0));  // A, 150.00
    EXPECT_FALSE(coloured(c, 16)); // the surface
    EXPECT_TRUE(coloured(c, 17));  // A1, 177.33
    EXPECT_EQ(cell(c, 0, 7), QStringLiteral("no"));
    EXPECT_EQ(cell(c, 17, 7), QStringLiteral("yes"));
    // A tolerance that is no length is said in words and changes nothing.
    tolerance->selectAll();
    QTest::keyClicks(tolerance, QStringLiteral("1.234"));
    QTest::keyClick(tolerance, Qt::Key_Return);
    EXPECT_FALSE(c->message()->text().isEmpty());
    EXPECT_TRUE(coloured(c, 17));

    // The table follows the design: typed to 300, this design is the other one.
    w.type_over("A", "300");
    QTest::keyClick(w.field("A"), Qt::Key_Tab);
    QApplication::processEvents();
    EXPECT_EQ(row_of(c, 0),
              (std::vector<QString>{"A", "300.00", "", "0.00", "0.00", "", "", "no"}));
    EXPECT_EQ(cell(c, 17, 3), QStringLiteral("0.00"));
}

TEST_F(ComparisonWindowTest, SwapExchangesTheSidesAndExportWritesTheTable) {
    ShownWindow w;
    ComparisonWindow* c = compare(w, file_at("300"));
    ASSERT_NE(c, nullptr);
    QTest::mouseClick(c->swap_button(), Qt::LeftButton);
    EXPECT_EQ(c->table()->horizontalHeaderItem(1)->text(), QStringLiteral("kite300.DIR5.txt"));
    EXPECT_EQ(c->table()->horizontalHeaderItem(2)->text(), QStringLiteral("this design"));
    EXPECT_EQ(row_of(c, 0),
              (std::vector<QString>{"A", "300.00", "150.00", "-150.00", "-50.00", "", "", "yes"}));

    const std::string report = (folder / "report.csv").string();
    w.picker.answer = QString::fromStdString(report);
    QTest::mouseClick(c->export_button(), Qt::LeftButton);
    std::ifstream in(report, std::ios::binary);
    std::string header;
    std::string first;
    std::getline(in, header);
    std::getline(in, first);
    EXPECT_EQ(header, "value,this,other,difference,difference_percent,this_brake,other_brake,"
                      "over_tolerance\r");
    EXPECT_EQ(first, "A,300.00,150.00,-150.00,-50.00,,,yes\r");
}

TEST_F(ComparisonWindowTest, TheOtherDesignsProfileIsDrawnDashedWhereItsSolverPutsIt) {
    ShownWindow w;
    // The other kite, smaller, lies inside this one's plot.
    NullSurface surface;
    Design other(surface, '.');
    other.load();
    ASSERT_TRUE(other.set_size(*Decimal::parse("120", '.')));
    const QColor yellow(A_profile_colour.red, A_profile_colour.green, A_profile_colour.blue);
    auto samples = [&](const QImage& image, int& on, int& total) {
        dir5::testing::count_along_A_profile(*w.window->plot(), image, other.state().solution,
                                             yellow, on, total);
    };
    int before = 0;
    int total = 0;
    samples(w.plot_image(), before, total);
    ComparisonWindow* c = compare(w, file_at("120"));
    ASSERT_NE(c, nullptr);
    QApplication::processEvents();
    int after = 0;
    samples(w.plot_image(), after, total);
    ASSERT_GT(total, 0);
    // Before, this kite's profile crosses the other's only here and there; after, the other's
    // is drawn along its whole length, but dashed: with gaps.
    EXPECT_LT(before, total / 4) << before << " of " << total;
    EXPECT_GT(after, total / 2) << after << " of " << total;
    EXPECT_LT(after, total) << after << " of " << total;
    ASSERT_TRUE(w.window->plot()->overlay().has_value());
    EXPECT_EQ(w.window->plot()->overlay()->caption, QStringLiteral("kite120.DIR5.txt"));

    // Closed, the comparison leaves the plot to this design.
    c->close();
    QApplication::processEvents();
    EXPECT_FALSE(w.window->plot()->overlay().has_value());
    int closed = 0;
    samples(w.plot_image(), closed, total);
    EXPECT_EQ(closed, before);
}

} // namespace
} // namespace dir5
