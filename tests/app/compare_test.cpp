// The command line's comparison of the design with a dimension file: its report and its status.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "app/batch.h"
#include "tests/app/batch_fixture.h"
#include "tests/files/file_helpers.h"

namespace dir5 {
namespace {

namespace fs = std::filesystem;
using testing::lines_of;
using testing::with_line;

// The tests run the batch command line against dimension files and pin three things: exit status,
// standard error and the CSV report. Status 0 means equal within the tolerance, 3 that some value
// differs, 1 that the comparison could not be made and 2 that the arguments were refused. Each
// test writes its own files with put or an export run, calls run, then checks the captured
// streams. All of them run under both decimal separators: standard error follows the separator,
// while the report's numbers keep the point.
class BatchCompareTest : public BatchRunTest {
protected:
    // A text written with "." as the run writes it under the test's separator.
    std::string local(std::string text) const {
        // Every point in the text is replaced, so a file path must be joined on outside the call.
        // Under the comma, "longer.DIR5.txt" would otherwise become "longer,DIR5,txt" and match
        // nothing.
        std::replace(text.begin(), text.end(), '.', GetParam());
        return text;
    }
};

// The separators get word names because a GoogleTest parameter name may hold only letters, digits
// and underscores.
INSTANTIATE_TEST_SUITE_P(Separators, BatchCompareTest, ::testing::Values('.', ','),
                         [](const auto& info) { return info.param == '.' ? "point" : "comma"; });

TEST_P(BatchCompareTest, TheStartUpDesignBesideItsOwnFileIsEqualEverywhere) {
    const std::string file = put("startup.DIR5.txt", startup());
    Ran r = run({"--batch", "--compare", file, "--compare-report", "-"});
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.err, "");
    const std::vector<std::string> lines = lines_of(r.out);
    // One header and 37 values: rows 1 to 17 end with the surface, 18 to 29 are A1 to A12, 30 to
    // 35 are B1 to B6, and the two primaries come last. The fixed indexes in these tests rely on
    // this order.
    ASSERT_EQ(lines.size(), 38u);
    EXPECT_EQ(lines[0], "value,this,other,difference,difference_percent,this_brake,other_brake,"
                        "over_tolerance");
    EXPECT_EQ(lines[1], "A,150.00,,0.00,0.00,,,no");
    EXPECT_EQ(lines[17], "surface,2.72,,0.00,0.00,,,no");
    // An equal length leaves the "other" column blank, but the brake flags are still written on
    // both sides. Values without a brake flag leave both flag columns blank.
    EXPECT_EQ(lines[18], "A1,177.33,,0.00,0.00,0,0,no");
    EXPECT_EQ(lines[29], "A12,161.33,,0.00,0.00,1,1,no");
    EXPECT_EQ(lines[37], "B primary,97.83,,0.00,0.00,,,no");
    for (const std::string& line : lines) {
        if (line != lines[0]) {
            EXPECT_NE(line.find(",0.00,0.00,"), std::string::npos) << line;
        }
    }
}

TEST_P(BatchCompareTest, TheStartUpDesignBesideADoubleSizeDiffersByTheReferenceValues) {
    const std::string file = put("size300.DIR5.txt", "");
    // The empty file only supplies a path, which the export then overwrites. The assertion stops
    // the test here if that fails, since comparing with an empty file would prove nothing.
    ASSERT_EQ(run({"--batch", "--size", "300", "--export", file}).status, 0);
    Ran r = run({"--batch", "--compare", file, "--compare-report", "-"});
    EXPECT_EQ(r.status, 3);
    // Standard error names each value that differs, as its row of the report does.
    std::vector<std::string> told;
    std::istringstream err(r.err);
    for (std::string line; std::getline(err, line);) {
        told.push_back(line);
    }
    // There is no header on standard error, so entry n here belongs to report row n + 1: the
    // surface is entry 16 and row 17.
    ASSERT_EQ(told.size(), 37u);
    EXPECT_EQ(told[0], local("A: 150.00 here, 300.00 in ") + file +
                           local(" (150.00 cm apart, over the tolerance 0.00 cm)"));
    EXPECT_EQ(told[16], local("surface: 2.72 here, 10.86 in ") + file +
                            local(" (8.14 m2 apart, over the tolerance 0.00 m2)"));
    EXPECT_EQ(told[36], local("B primary: 97.83 here, 195.66 in ") + file +
                            local(" (97.83 cm apart, over the tolerance 0.00 cm)"));
    const std::vector<std::string> lines = lines_of(r.out);
    ASSERT_EQ(lines.size(), 38u);
    // Every dimension of the other is twice this one's: the difference is the value itself.
    EXPECT_EQ(lines[1], "A,150.00,300.00,150.00,100.00,,,yes");
    EXPECT_EQ(lines[3], "C,106.07,212.14,106.07,100.00,,,yes");
    EXPECT_EQ(lines[10], "K,3.30,6.60,3.30,100.00,,,yes");
    EXPECT_EQ(lines[15], "A_A,12.50,25.00,12.50,100.00,,,yes");
    // The surface grows with the square of the size, so it is about four times as large, not
    // twice. The percentage fits the rounded figures: 8.14 / 2.72 gives 299.26.
    EXPECT_EQ(lines[17], "surface,2.72,10.86,8.14,299.26,,,yes");
    EXPECT_EQ(lines[19], "A2,184.83,369.66,184.83,100.00,0,0,yes");
    EXPECT_EQ(lines[35], "B6,124.08,248.16,124.08,100.00,1,1,yes");
    EXPECT_EQ(lines[36], "A primary,97.83,195.66,97.83,100.00,,,yes");
    // The report ends each line with CR LF, as the cut list does.
    EXPECT_EQ(r.out.substr(r.out.size() - 2), "\r\n");
}

// The file is the start-up design with A3 half a centimetre longer.
struct StatusCase {
    const char* name;
    std::vector<std::string> options;
    int status;
};

// The same with what standard error says after the first values of the difference.
struct ToldCase {
    const char* name;
    // Only the arguments added to the common comparison call, whereas StatusCase holds the whole
    // argument list.
    std::vector<std::string> options;
    int status;
    // Written with points and passed through local. It is empty for status 0, where standard error
    // must be empty as a whole.
    const char* told;
};

TEST_P(BatchCompareTest, TheStatusTellsWhetherTheDesignsAreEqualWithinTheTolerance) {
    // A3 goes from 184.68 to 185.18, exactly 0.50 apart. A tolerance of 0.49 is therefore
    // exceeded, while 0.5 still passes, so the limit itself counts as equal.
    const std::string longer = put(
        "longer.DIR5.txt",
        with_line(startup(), 35, std::string("A3 =\t185") + GetParam() + "18\t brake line = \t0"));
    const std::string report = (folder / "report.csv").string();
    const std::vector<ToldCase> cases = {
        {"no tolerance", {}, 3, " (0.50 cm apart, over the tolerance 0.00 cm)\n"},
        {"tolerance below the difference",
         {"--compare-tolerance", "0.49"},
         3,
         " (0.50 cm apart, over the tolerance 0.49 cm)\n"},
        {"tolerance of the difference", {"--compare-tolerance", "0,5"}, 0, ""},
        {"tolerance above", {"--compare-tolerance", "2"}, 0, ""},
    };
    for (const ToldCase& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::string> arguments = {"--batch", "--compare", longer, "--compare-report",
                                              report};
        arguments.insert(arguments.end(), c.options.begin(), c.options.end());
        Ran r = run(arguments);
        EXPECT_EQ(r.status, c.status);
        EXPECT_EQ(r.out, "");
        EXPECT_EQ(r.err, c.status == 0
                             ? c.told
                             : local("A3: 184.68 here, 185.18 in ") + longer + local(c.told));
        // Row 20 is A3. The difference is reported even when it is tolerated; only the last column
        // changes. The percentage is 0.50 / 184.68, or 0.27.
        EXPECT_EQ(lines_of(testing::read_bytes(report)).at(20),
                  std::string("A3,184.68,185.18,0.50,0.27,0,0,") + (c.status == 3 ? "yes" : "no"));
    }
    // Without a report only the status tells, and the files asked for are written all the same.
    const std::string out = (folder / "out.DIR5.txt").string();
    EXPECT_EQ(run({"--batch", "--compare", longer, "--export", out}).status, 3);
    // The export holds this run's own design, not the longer A3 of the compared file.
    EXPECT_EQ(testing::read_bytes(out), startup());
}

// A brake flag that differs is over any tolerance, told after the length when that differs
// too; a value within the tolerance is not named.
TEST_P(BatchCompareTest, EachValueThatDiffersIsNamedWithWhatDiffers) {
    const std::string sep(1, GetParam());
    // The path is needed before the file exists, because the expected messages quote it. The
    // loop's put must use the same name, and replaces the file for each case.
    const std::string other = (folder / "other.DIR5.txt").string();
    struct Case {
        const char* name;
        std::string A3;
        std::vector<std::string> options;
        std::string told;
    };
    // Length and brake are judged separately. With tolerance 1, the 0.50 cm is dropped and only
    // the brake is told. The shorter A3 gives 184.68 - 183.68 = 1.00, so the distance is told
    // without a sign.
    const std::vector<Case> cases = {
        {"brake",
         "A3 =\t184" + sep + "68\t brake line = \t1",
         {},
         "A3: brake line 0 here, 1 in " + other + "\n"},
        {"brake within the tolerance",
         "A3 =\t185" + sep + "18\t brake line = \t1",
         {"--compare-tolerance", "1"},
         "A3: brake line 0 here, 1 in " + other + "\n"},
        {"length and brake",
         "A3 =\t185" + sep + "18\t brake line = \t1",
         {},
         local("A3: 184.68 here, 185.18 in ") + other +
             local(" (0.50 cm apart, over the tolerance 0.00 cm); brake line 0 here, 1 in ") +
             other + "\n"},
        {"shorter",
         "A3 =\t183" + sep + "68\t brake line = \t0",
         {"--compare-tolerance", "0.99"},
         local("A3: 184.68 here, 183.68 in ") + other +
             local(" (1.00 cm apart, over the tolerance 0.99 cm)\n")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        put("other.DIR5.txt", with_line(startup(), 35, c.A3));
        std::vector<std::string> arguments = {"--batch", "--compare", other};
        arguments.insert(arguments.end(), c.options.begin(), c.options.end());
        const Ran r = run(arguments);
        EXPECT_EQ(r.status, 3);
        EXPECT_EQ(r.out, "");
        // Matching the whole text also proves that no unchanged value is named.
        EXPECT_EQ(r.err, c.told);
    }
}

TEST_P(BatchCompareTest, AComparisonThatCannotBeMadeIsToldAndNeverPassesForEqual) {
    const std::string file = put("startup.DIR5.txt", startup());
    const std::string missing = (folder / "missing.DIR5.txt").string();
    Ran r = run({"--batch", "--compare", missing, "--compare-report", "-"});
    EXPECT_EQ(r.status, 1);
    // Not even the report's header may appear when the other file cannot be read.
    EXPECT_EQ(r.out, "");
    EXPECT_NE(r.err, "");

    // A file whose line is refused is not the design it claims to be.
    const std::string broken =
        put("broken.DIR5.txt", with_line(startup(), 35, "A3 =\tlong\t brake line = \t0"));
    r = run({"--batch", "--compare", broken});
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.err.find("line 35"), std::string::npos) << r.err;

    // The first two cases also ask for a valid export to standard output, so the empty output
    // checked below shows that refusal comes before anything is written.
    const std::vector<StatusCase> refused = {
        {"report without comparison", {"--batch", "--compare-report", "-", "--export", "-"}, 2},
        {"tolerance without comparison",
         {"--batch", "--compare-tolerance", "1", "--export", "-"},
         2},
        {"tolerance no number", {"--batch", "--compare", file, "--compare-tolerance", "x"}, 2},
        {"report over the compared file",
         {"--batch", "--compare", file, "--compare-report", file},
         2},
        {"report and export into one stream",
         {"--batch", "--compare", file, "--compare-report", "-", "--export", "-"},
         2},
    };
    for (const StatusCase& c : refused) {
        SCOPED_TRACE(c.name);
        r = run(c.options);
        EXPECT_EQ(r.status, c.status);
        EXPECT_EQ(r.out, "");
    }
    // This relies on the report without a comparison staying first in the list.
    EXPECT_EQ(run(refused[0].options).err,
              "Vesk_VAZ_calculator: --compare-report needs --compare FILE\n"
              "Try Vesk_VAZ_calculator --help\n");
    // The refused report over the compared file must leave that file's bytes untouched.
    EXPECT_EQ(testing::read_bytes(file), startup());
}

// The tolerance follows the comparison window's rule, in the window's words: a length below
// 10000 cm with at most two decimals.
TEST_P(BatchCompareTest, TheToleranceIsRefusedAsTheWindowRefusesIt) {
    const std::string file = put("same.DIR5.txt", startup());
    // 10000 is the first length outside the range and 0.123 has one decimal too many. The message
    // repeats the argument as typed, so local is not applied.
    for (const char* tolerance : {"0.123", "123456789", "-1", "abc", "10000"}) {
        SCOPED_TRACE(tolerance);
        const Ran r = run({"--batch", "--compare", file, "--compare-tolerance", tolerance});
        EXPECT_EQ(r.status, 2);
        EXPECT_EQ(r.out, "");
        EXPECT_EQ(r.err, std::string("Vesk_VAZ_calculator: --compare-tolerance ") + tolerance +
                             ": the tolerance must be a length in cm below 10000, with at most "
                             "two decimals\n"
                             "Try Vesk_VAZ_calculator --help\n");
    }
    // The file equals the design, so status 0 depends only on the tolerance being accepted.
    // 9999.99 is the largest allowed, zero is valid, and the comma is read under either separator.
    for (const char* tolerance : {"9999.99", "0,5", "0"}) {
        SCOPED_TRACE(tolerance);
        EXPECT_EQ(run({"--batch", "--compare", file, "--compare-tolerance", tolerance}).status, 0);
    }
}

} // namespace
} // namespace dir5
