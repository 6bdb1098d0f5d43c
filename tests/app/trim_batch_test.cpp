// The command line's trim table: measured lines beside the design, its CSV and its status.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "app/batch.h"
#include "tests/app/batch_fixture.h"

namespace dir5 {
namespace {

namespace fs = std::filesystem;

// Checks how the batch command line compares measured left and right line lengths with the
// design's, through exit status, standard output, standard error and the report file. Each test
// writes its measurements with put, passes the path to run and compares the results. The expected
// statuses are 0 for deviations within 1.00 cm, 3 beyond it, 1 for a measurement file that cannot
// be used and 2 for refused arguments. The report is looked for both on standard output and in a
// file.
class BatchTrimTest : public BatchRunTest {
protected:
    // Binary mode keeps each \r\n as written, so the tests can check line ends. A file that cannot
    // be opened reads as an empty string.
    static std::string read(const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }
};

// The tests don't use the parameter themselves, so the same text with decimal points is expected
// under both separators. The names are spelled out because GoogleTest doesn't accept punctuation
// in them.
INSTANTIATE_TEST_SUITE_P(Separators, BatchTrimTest, ::testing::Values('.', ','),
                         [](const auto& info) { return info.param == '.' ? "point" : "comma"; });

// The start-up design's eighteen lines with A5 and B6 measured, A5's left side grown by 1.20 cm
// and B6's right side shrunk by 1.06 cm.
const char* const grown_report =
    "line,design,left,right,left_deviation,right_deviation,left_right,suggestion\r\n"
    "A1,177.33,,,,,,\r\n"
    "A2,184.83,,,,,,\r\n"
    "A3,184.68,,,,,,\r\n"
    "A4,184.53,,,,,,\r\n"
    "A5,184.44,185.64,184.44,1.20,0.00,1.20,shorten A5 left by 1.20 cm\r\n"
    "A6,184.40,,,,,,\r\n"
    "A7,184.38,,,,,,\r\n"
    "A8,183.53,,,,,,\r\n"
    "A9,181.23,,,,,,\r\n"
    "A10,178.23,,,,,,\r\n"
    "A11,169.08,,,,,,\r\n"
    "A12,161.33,,,,,,\r\n"
    "B1,176.36,,,,,,\r\n"
    "B2,172.58,,,,,,\r\n"
    "B3,166.83,,,,,,\r\n"
    "B4,158.36,,,,,,\r\n"
    "B5,143.58,,,,,,\r\n"
    "B6,124.08,124.13,123.02,0.05,-1.06,1.11,lengthen B6 right by 1.06 cm\r\n";

TEST_P(BatchTrimTest, MeasurementsGiveTheDeviationTableAndStatus3BeyondTheRedBand) {
    // A5 left is 185.64 - 184.44 = 1.20 and B6 right is 123.02 - 124.08 = -1.06, both beyond 1.00
    // cm in size. B6 left is off by just 0.05, so the advice names the right side.
    const std::string measured =
        put("measured.csv", "line,left,right\nA5,185.64,184.44\nB6,124.13,123.02\n");
    Ran r = run({"--batch", "--trim", measured, "--trim-report", "-"});
    EXPECT_EQ(r.status, 3);
    EXPECT_EQ(r.out, grown_report);
    EXPECT_EQ(r.err, "A5 is off by more than 1.00 cm: shorten A5 left by 1.20 cm\n"
                     "B6 is off by more than 1.00 cm: lengthen B6 right by 1.06 cm\n");
}

TEST_P(BatchTrimTest, ASessionWithinTheRedBandNamesItsTensionAndEndsWith0) {
    // A12 stands before A1 here, so the rows need not follow the design's order.
    const std::string session = put("kite.DIR5.trim.csv", "date,2026-12-24\r\n"
                                                          "flight_hours,2.50\r\n"
                                                          "note,first flight\r\n"
                                                          "tension_daN,5.00\r\n"
                                                          "line,left,right\r\n"
                                                          "A12,161.33,162.00\r\n"
                                                          "A1,177.00,177.33\r\n");
    const std::string report = (folder / "report.csv").string();
    Ran r = run({"--batch", "--trim", session, "--trim-report", report});
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.err, "");
    const std::string text = read(report);
    // The \r\n at both ends pins the whole row: -0.33 cm leaves the suggestion empty.
    EXPECT_NE(text.find("\r\nA1,177.33,177.00,177.33,-0.33,0.00,-0.33,\r\n"), std::string::npos)
        << text;
    // 162.00 - 161.33 = 0.67 earns a suggestion but stays under 1.00 cm, hence status 0 and no
    // message.
    EXPECT_NE(text.find("\r\nA12,161.33,161.33,162.00,0.00,0.67,-0.67,shorten A12 right by 0.67 "
                        "cm (measured at 5 daN)\r\n"),
              std::string::npos)
        << text;
}

TEST_P(BatchTrimTest, TheCascadesPrimariesAreLinesOfItsTable) {
    const std::string measured = put("measured.csv", "line,left,right\r\nA1+A2,99.00,97.83\r\n");
    Ran r = run({"--batch", "--cascade", "--trim", measured});
    EXPECT_EQ(r.status, 3);
    // Without --trim-report no table is printed; the warning still goes to standard error.
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(r.err, "A1+A2 is off by more than 1.00 cm: shorten A1+A2 left by 1.17 cm\n");
}

TEST_P(BatchTrimTest, ALineTheDesignDoesNotHaveGivesNoTable) {
    // A1+A2 is a line under --cascade, which this run leaves out; the valid A5 row does not save
    // the report.
    const std::string measured =
        put("measured.csv", "line,left,right\nA5,184.44,184.44\nA1+A2,99.00,97.83\n");
    const std::string report = (folder / "report.csv").string();
    Ran r = run({"--batch", "--trim", measured, "--trim-report", report});
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.err,
              "the trim file " + measured + " measures A1+A2, which is no line of this design\n");
    EXPECT_FALSE(fs::exists(report));
}

TEST_P(BatchTrimTest, AFaultNamesTheLineOfTheFileAndNothingIsWritten) {
    const std::string measured =
        put("measured.csv", "line,left,right\nA5,184.44,184.44\nB6,12x.00,124.08\n");
    const std::string report = (folder / "report.csv").string();
    Ran r = run({"--batch", "--trim", measured, "--trim-report", report});
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.err, "the trim file " + measured +
                         ", line 3: \"12x.00\" is not a number for B6 left (digits with a "
                         "decimal point, at most two decimals)\n");
    EXPECT_FALSE(fs::exists(report));

    r = run({"--batch", "--trim", (folder / "missing.csv").string()});
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.err, "the trim file " + (folder / "missing.csv").string() +
                         " cannot be read: No such file or directory\n");
}

TEST_P(BatchTrimTest, TheCommandLineIsRefusedBeforeAnythingRuns) {
    const std::string measured = put("measured.csv", "line,left,right\nA5,184.44,184.44\n");
    struct Case {
        std::vector<std::string> arguments;
        std::string first_line;
    };
    const Case cases[] = {
        {{"--batch", "--trim-report", "-"}, "Vesk_VAZ_calculator: --trim-report needs --trim FILE"},
        {{"--batch", "--trim", "-"}, "Vesk_VAZ_calculator: --trim needs a file name"},
        {{"--batch", "--trim", measured, "--trim-report", measured},
         "Vesk_VAZ_calculator: --trim-report " + measured +
             " would write over the file that --trim reads"},
        {{"--batch", "--trim", measured, "--cut-list", measured},
         "Vesk_VAZ_calculator: --cut-list " + measured +
             " would write over the file that --trim reads"},
        // One set of measurements belongs to one kite, not to every size of a family.
        {{"--batch", "--family", "150,200", "--out", (folder / "sizes").string(), "--trim",
          measured},
         "Vesk_VAZ_calculator: --trim is for one design, not with --family"},
    };
    for (const Case& c : cases) {
        Ran r = run(c.arguments);
        EXPECT_EQ(r.status, 2) << c.first_line;
        // Just the first line of the message is compared; whatever follows it is left open.
        EXPECT_EQ(r.err.substr(0, r.err.find('\n')), c.first_line);
        EXPECT_EQ(r.out, "");
    }
    // Two of the cases name the measurements as an output, so unchanged bytes show that the
    // refusal came before any writing.
    EXPECT_EQ(read(measured), "line,left,right\nA5,184.44,184.44\n");
}

} // namespace
} // namespace dir5
