// The sail pattern's DXF and SVG from the command line at the largest layout they are written
// for and just beyond it: the file, or a message, the exit status 1 and no file.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "tests/app/batch_fixture.h"

namespace dir5 {
namespace {

namespace fs = std::filesystem;

class PatternBoundBatch : public BatchRunTest {};

INSTANTIATE_TEST_SUITE_P(Separators, PatternBoundBatch, ::testing::Values('.', ','),
                         [](const auto& info) { return info.param == '.' ? "point" : "comma"; });

const char* const pattern_options[] = {"--pattern-dxf", "--pattern-svg"};

// A = 52300 cm lays the sail out 1001313.182 mm wide, a little over 1 km.
TEST_P(PatternBoundBatch, ALayoutOverOneKilometreIsRefusedWithExitOneAndNothingWritten) {
    const std::string previous = "the pattern written before\n";
    for (const char* option : pattern_options) {
        SCOPED_TRACE(option);
        const fs::path file = folder / "pattern.out";
        const fs::path kept = folder / "kept.out";
        put("kept.out", previous);
        for (const std::string& target : {file.string(), kept.string(), std::string("-")}) {
            Ran r = run({"--batch", "--size", "52300", "--units", "in", option, target});
            EXPECT_EQ(r.status, 1);
            EXPECT_EQ(r.err, "this design cannot be rendered: the sail pattern is larger than "
                             "1 km, the largest drawing a viewer or a CAD program opens\n");
            EXPECT_EQ(r.out, "");
        }
        EXPECT_FALSE(fs::exists(file));
        EXPECT_EQ(testing::read_bytes(kept), previous);
    }
}

// A = 52200 cm lays it out 999398.918 mm wide: written, to a file or to standard output.
TEST_P(PatternBoundBatch, ALayoutJustUnderOneKilometreIsWritten) {
    for (const char* option : pattern_options) {
        SCOPED_TRACE(option);
        const fs::path file = folder / "pattern.out";
        Ran to_file = run({"--batch", "--size", "52200", option, file.string()});
        EXPECT_EQ(to_file.status, 0);
        EXPECT_EQ(to_file.err, "");
        Ran to_output = run({"--batch", "--size", "52200", option, "-"});
        EXPECT_EQ(to_output.status, 0);
        EXPECT_EQ(to_output.err, "");
        EXPECT_EQ(testing::read_bytes(file), to_output.out);
        EXPECT_NE(to_output.out.find(std::string(option) == "--pattern-svg"
                                         ? "width=\"999398.918mm\""
                                         : "999398.918"),
                  std::string::npos);
    }
}

} // namespace
} // namespace dir5
