// Designs at the ends of the range: the dimension export writes a whole file or none, and
// what it writes reads back into the same design or is refused at the line that says why.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "files/atomic_save.h"
#include "files/dimension_reader.h"
#include "files/dimension_writer.h"
#include "model/arithmetic_failure.h"
#include "tests/files/file_helpers.h"
#include "tests/model/design_fixture.h"
#include "tests/model/extreme_designs.h"

namespace dir5::testing {
namespace {

namespace fs = std::filesystem;

class ExtremeExportTest : public ::testing::TestWithParam<ExtremeCase> {};

INSTANTIATE_TEST_SUITE_P(Designs, ExtremeExportTest, ::testing::ValuesIn(extreme_cases()),
                         extreme_case_name);

TEST_P(ExtremeExportTest, WritesAWholeFileThatReadsBackOrSaysWhy) {
    StartedDesign d(GetParam().separator);
    GetParam().design.make(d.design);

    std::string text;
    try {
        text = dimension_file_text(d.design.state());
    } catch (const ArithmeticFailure& failure) {
        // Then nothing may be saved either: the old file stays.
        const fs::path target =
            fs::temp_directory_path() / ("dir5_extreme_" + GetParam().design.name);
        std::ofstream(target, std::ios::binary) << "an older design\r\n";
        std::optional<std::string> why = save_atomically(
            target, [&](std::ostream& out) { write_dimension_file(d.design.state(), out); });
        ASSERT_TRUE(why.has_value());
        EXPECT_EQ(read_bytes(target.string()), "an older design\r\n");
        fs::remove(target);
        return;
    }
    const std::vector<std::string> lines = lines_of(text);
    ASSERT_EQ(lines.size(), 75u);
    EXPECT_EQ(text.substr(text.size() - 2), "\r\n");
    EXPECT_EQ(lines[0], dimension_file_header);

    // Read into a fresh start-up design: lines 1 to 51, all the import reads, come out again,
    // but for a dimension too small to show (0.00), which the import refuses line by line,
    // keeping the reference value; or the import says at which line it stopped (a bridle
    // length of 0.00) and the design stays the start-up one.
    StartedDesign fresh(GetParam().separator);
    const DesignState startup = fresh.design.state();
    RecordingSink messages;
    ImportResult result = import_dimension_text(text, fresh.design, messages);
    if (result.outcome == ImportOutcome::complete) {
        const std::vector<std::string> again = lines_of(dimension_file_text(fresh.design.state()));
        for (int n = 1; n <= 51; ++n) {
            const std::string refused =
                "error line " + std::to_string(n) + " : expected positive value";
            const bool told = std::find(messages.shown.begin(), messages.shown.end(), refused) !=
                              messages.shown.end();
            const std::string& line = lines[static_cast<size_t>(n - 1)];
            if (told) {
                EXPECT_EQ(line.substr(line.size() - 4), d.local("0.00")) << line;
            } else {
                EXPECT_EQ(again[static_cast<size_t>(n - 1)], line) << "line " << n;
            }
        }
    } else {
        ASSERT_EQ(result.outcome, ImportOutcome::stopped);
        ASSERT_FALSE(messages.shown.empty());
        EXPECT_EQ(messages.shown.back().rfind("error line ", 0), 0u) << messages.shown.back();
        EXPECT_TRUE(fresh.design.state() == startup);
    }
}

} // namespace
} // namespace dir5::testing
