// One write_row for every row: the file whole or nothing, and each failure in its own words.
#include "exporters/exporter_table.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "model/design.h"
#include "model/drawing_surface.h"
#include "tests/files/file_helpers.h"

namespace dir5 {
namespace {

namespace fs = std::filesystem;

// The stream is a temporary, so the file is flushed and closed when the statement ends and can be
// read at once. Existing content is replaced.
void put(const std::string& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
}

// Stands in for a painter that fails: it leaves the output string alone and returns its reason,
// which write_row has to pass on word for word.
std::optional<std::string> refusing_painter(ExporterId, const DesignState&, const WriteOptions&,
                                            std::string&) {
    return std::string("this design cannot be rendered: no paper");
}

class WriteRow : public ::testing::Test {
protected:
    void SetUp() override {
        std::string name = (fs::temp_directory_path() / "dir5_write_row_XXXXXX").string();
        // mkdtemp writes the final name over the X's in place, so it needs the string's own
        // buffer, and folder can only be set afterwards.
        ASSERT_NE(::mkdtemp(name.data()), nullptr);
        folder = name;
        design.load();
    }
    void TearDown() override { fs::remove_all(folder); }

    fs::path folder;
    // Must stay above design, which is constructed with a reference to it; members are initialised
    // in the order they are declared.
    NullSurface surface;
    Design design{surface, '.'};
};

TEST_F(WriteRow, APrintedPageFailsInItsOwnWordsAndLeavesTheOldFile) {
    struct Case {
        const char* name;
        ExporterId id;
        PagePainter painter;
        const char* message;
    };
    // The first two cases have no painter at all, and the message then names the output asked for.
    // The third has one that refuses.
    const Case cases[] = {
        {"sheet_without_painter", ExporterId::workshop_sheet, nullptr,
         "the workshop sheet needs the window's library, which this program was built without"},
        {"pattern_without_painter", ExporterId::pattern_pdf, nullptr,
         "the sail pattern PDF needs the window's library, which this program was built without"},
        {"pattern_refused", ExporterId::pattern_pdf, refusing_painter,
         "this design cannot be rendered: no paper"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const fs::path target = folder / "kite.pdf";
        // Written anew for each case, so that every case starts from a known old file whatever the
        // one before did.
        put(target.string(), "the previous page");
        const std::optional<RowFailure> failure =
            write_row(exporter(c.id), design.state(), {.pages = c.painter}, target.string());
        ASSERT_TRUE(failure.has_value());
        EXPECT_EQ(failure->stage, RowFailure::Stage::page);
        EXPECT_EQ(failure->message, c.message);
        EXPECT_EQ(testing::read_bytes(target.string()), "the previous page");
    }
}

TEST_F(WriteRow, AFileGoesWholeToItsTargetOrToStandardOutput) {
    // The text made directly is the measure for both routes, file and stream.
    const std::string expected = export_text(exporter(ExporterId::dimension_file), design.state());
    const fs::path target = folder / "kite.DIR5.txt";
    EXPECT_EQ(write_row(exporter(ExporterId::dimension_file), design.state(), {}, target.string()),
              std::nullopt);
    EXPECT_EQ(testing::read_bytes(target.string()), expected);
    // Guards the comparisons around it, which two empty texts would also pass. A result of 0 from
    // rfind with position 0 means that the text begins with these words.
    EXPECT_EQ(expected.rfind("Reda ZevoVove DIR5 dimension file", 0), 0u);

    std::ostringstream out;
    EXPECT_EQ(write_row(exporter(ExporterId::dimension_file), design.state(), {}, "-", &out),
              std::nullopt);
    EXPECT_EQ(out.str(), expected);
    std::ostringstream closed;
    // With badbit set every write to the stream fails, so the text itself can be made and the
    // fault shows only at the save stage.
    closed.setstate(std::ios::badbit);
    const std::optional<RowFailure> failure =
        write_row(exporter(ExporterId::cut_list), design.state(), {}, "-", &closed);
    ASSERT_TRUE(failure.has_value());
    EXPECT_EQ(failure->stage, RowFailure::Stage::save);
    EXPECT_EQ(failure->message, "the cut list could not be written to standard output");
}

// A design whose sail cannot be cut is refused before anything is written, with the row's
// words for it.
TEST_F(WriteRow, ADesignThatCannotBeWrittenChangesNothing) {
    // A copy, so the fixture's design keeps its valid B.
    DesignState state = design.state();
    state.planform.B.text = "abc";
    const fs::path target = folder / "kite.dxf";
    put(target.string(), "the previous drawing");
    const std::optional<RowFailure> failure =
        write_row(exporter(ExporterId::pattern_dxf), state, {}, target.string());
    ASSERT_TRUE(failure.has_value());
    // The design stage tells this failure from a painter's at the page stage, whose message can
    // begin with the same words.
    EXPECT_EQ(failure->stage, RowFailure::Stage::design);
    // Only the beginning is fixed here; the reason that follows may be reworded without breaking
    // the test.
    EXPECT_EQ(failure->message.rfind("this design cannot be rendered: ", 0), 0u)
        << failure->message;
    EXPECT_EQ(testing::read_bytes(target.string()), "the previous drawing");
}

} // namespace
} // namespace dir5
