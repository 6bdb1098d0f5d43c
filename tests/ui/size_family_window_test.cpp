// Workshop > Size family… as the builder uses it: sizes typed, outputs ticked, Write.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>

#include <QAction>
#include <QCheckBox>
#include <QProgressBar>
#include <QPushButton>

#include "exporters/exporter_table.h"
#include "model/design.h"
#include "model/drawing_surface.h"
#include "tests/files/file_helpers.h"
#include "tests/ui/window_fixture.h"
#include "ui/workshop/size_family_window.h"

namespace dir5 {
namespace {

namespace fs = std::filesystem;
using testing::ShownWindow;

// Folders and files both count, but only the top level is listed. A set is returned because
// directory iteration has no fixed order; comparing it for equality also catches a leftover or
// unexpected entry. A folder that does not exist makes the iterator throw.
std::set<std::string> names_in(const fs::path& folder) {
    std::set<std::string> names;
    for (const fs::directory_entry& entry : fs::directory_iterator(folder)) {
        names.insert(entry.path().filename().string());
    }
    return names;
}

// Gives each test a temporary folder of its own, so that what one test writes cannot satisfy or
// break another's check of which files exist.
class SizeFamilyWindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        // mkdtemp replaces the six X's in place, so it needs a writable buffer, and the name is
        // good to use only after the call.
        std::string name = (fs::temp_directory_path() / "dir5_family_window_XXXXXX").string();
        ASSERT_NE(::mkdtemp(name.data()), nullptr);
        folder = name;
    }
    void TearDown() override { fs::remove_all(folder); }

    // Goes through the menu action, as a user would, then lets pending events run before the
    // window is asked for. ASSERT macros cannot be used in a function that returns a value, so
    // callers check the result for null themselves.
    SizeFamilyWindow* open(ShownWindow& w) {
        QAction* item = w.window->findChild<QAction*>(QStringLiteral("size_family_menu"));
        EXPECT_NE(item, nullptr);
        item->trigger();
        QApplication::processEvents();
        return w.window->size_family_window();
    }

    fs::path folder;
};

TEST_F(SizeFamilyWindowTest, WritesEachSizeAsTheDesignChangedToItGivesIt) {
    ShownWindow w;
    // The design as the builder left it: cascade bridling.
    QTest::mouseClick(w.find<QRadioButton>(QStringLiteral("bridling_Option_1")), Qt::LeftButton);
    SizeFamilyWindow* f = open(w);
    ASSERT_NE(f, nullptr);
    EXPECT_TRUE(f->isVisible());
    // Commas part the sizes and the point marks decimals, so this is three sizes: 150, 175.5 and
    // 300.
    QTest::keyClicks(f->sizes_field(), QStringLiteral("150,175.5,300"));
    const fs::path out = folder / "family";
    QTest::keyClicks(f->folder_field(), QString::fromStdString(out.string()));
    // These two outputs are ticked from the start; with the glTF model added, each size yields
    // three files.
    EXPECT_TRUE(f->output(ExporterId::dimension_file)->isChecked());
    EXPECT_TRUE(f->output(ExporterId::cut_list)->isChecked());
    f->output(ExporterId::gltf_model)->setChecked(true);
    QTest::mouseClick(f->write_button(), Qt::LeftButton);
    // The macro keeps the event loop turning while it waits, for at most 20 seconds. The progress,
    // the message and the files are final only after this, so every check on them stays below it.
    QTRY_VERIFY_WITH_TIMEOUT(!f->running() && f->write_button()->isEnabled(), 20000);
    // Progress counts sizes, not files: 3 here, although nine kite files are written.
    EXPECT_EQ(f->progress()->value(), 3);
    // Below the count the lines that do not fit, size by size, as the batch mode names them:
    // at 300 the cascade's junctions no longer lie on the canopy.
    EXPECT_EQ(f->message()->text(),
              QStringLiteral(
                  "3 of 3 sizes written.\n"
                  "DIR5-300.00: A1+A2: secondary A1 1.64 cm is shorter than 5.00 cm, the junction "
                  "lies beyond the canopy\n"
                  "DIR5-300.00: A3+A4: the junction lies beyond the canopy\n"
                  "DIR5-300.00: A5+A6: the junction lies beyond the canopy\n"
                  "DIR5-300.00: A7+A8: the junction lies beyond the canopy\n"
                  "DIR5-300.00: A9+A10: the junction lies beyond the canopy\n"
                  "DIR5-300.00: A11+A12: the junction lies beyond the canopy\n"
                  "DIR5-300.00: B1+B2: the junction lies beyond the canopy\n"
                  "DIR5-300.00: B3+B4: the junction lies beyond the canopy\n"
                  "DIR5-300.00: B5+B6: the junction lies beyond the canopy\n"
                  "DIR5-300.00: A primary fits from 0.00 to 164.68 cm (30.98 cm too long)\n"
                  "DIR5-300.00: B primary fits from 0.00 to 131.12 cm (64.54 cm too long)"));
    // Folder names carry two decimals, so 175.5 becomes DIR5-175.50. The summary lies beside the
    // size folders, not in them.
    EXPECT_EQ(names_in(out),
              (std::set<std::string>{"DIR5-150.00", "DIR5-175.50", "DIR5-300.00", "summary.csv"}));
    for (const char* size : {"150", "175.5", "300"}) {
        SCOPED_TRACE(size);
        // The same kite typed to that size in a window of its own.
        NullSurface surface;
        Design alone(surface, '.');
        alone.load();
        // Must match the bridling option clicked in the window above, since the expected bytes are
        // exported from this separate design.
        alone.set_bridling(1);
        ASSERT_TRUE(alone.set_size(*Decimal::parse(size, '.')));
        const fs::path sized =
            out / (std::string("DIR5-") +
                   (std::string(size) == "175.5" ? "175.50" : std::string(size) + ".00"));
        EXPECT_EQ(names_in(sized),
                  (std::set<std::string>{"kite.DIR5.txt", "kite.csv", "kite.glb"}));
        EXPECT_EQ(testing::read_bytes((sized / "kite.DIR5.txt").string()),
                  export_text(exporter(ExporterId::dimension_file), alone.state()));
        EXPECT_EQ(testing::read_bytes((sized / "kite.csv").string()),
                  export_text(exporter(ExporterId::cut_list), alone.state()));
        // Compared inside EXPECT_TRUE, so a mismatch does not print the whole binary model.
        EXPECT_TRUE(testing::read_bytes((sized / "kite.glb").string()) ==
                    export_text(exporter(ExporterId::gltf_model), alone.state()));
    }
    // The window's own design is left as it was.
    EXPECT_EQ(w.text("A"), "150.00");
}

TEST_F(SizeFamilyWindowTest, SizesThatCannotBeWrittenAreSaidAndNothingIsWritten) {
    ShownWindow w;
    SizeFamilyWindow* f = open(w);
    ASSERT_NE(f, nullptr);
    const fs::path out = folder / "family";
    QTest::keyClicks(f->folder_field(), QString::fromStdString(out.string()));
    // The range starts at 300 and ends at 100, so it runs downwards and is refused.
    QTest::keyClicks(f->sizes_field(), QStringLiteral("300:100:25"));
    QTest::mouseClick(f->write_button(), Qt::LeftButton);
    // Read straight after the click without waiting: the refusal comes before any run starts, so
    // the output folder is not even created.
    EXPECT_EQ(f->message()->text(),
              QStringLiteral("a range goes up: its FROM must not be above its TO"));
    EXPECT_FALSE(f->running());
    EXPECT_FALSE(fs::exists(out));
    // Cancel with nothing running closes the window.
    QTest::mouseClick(f->cancel_button(), Qt::LeftButton);
    EXPECT_FALSE(f->isVisible());
}

} // namespace
} // namespace dir5
