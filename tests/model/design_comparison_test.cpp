// Two designs side by side: the table of their values, differences and flags.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "model/design_comparison.h"
#include "tests/model/design_fixture.h"

namespace dir5 {
namespace {

using testing::StartedDesign;
using Table = std::vector<std::vector<std::string>>;

// Checks the table that sets two designs side by side. Started designs are built, one is changed
// in size, length or brake, and compare_designs turns their states and a tolerance into a
// comparison; differs() sums it up and comparison_table writes it as rows of text. These column
// names are row 0, so the cells are checked by position: 2 is the other's value, 3 and 4 the
// difference, 5 and 6 the brakes, 7 the flag. Rows 1 to 17 are the planform, spacings and surface,
// 18 to 29 the A lines, 30 to 35 the B lines, and 36 and 37 the primaries.
const std::vector<std::string> report_header = {
    "value",      "this",        "other",         "difference", "difference_percent",
    "this_brake", "other_brake", "over_tolerance"};

// Reads a test literal with a point. The result is dereferenced unchecked, so the text must be a
// valid decimal.
Decimal cm(const char* text) {
    return *Decimal::parse(text, '.');
}

// The parameter is the separator the designs are started with, so the same values are compared
// under both notations.
class DesignComparisonTest : public ::testing::TestWithParam<char> {};

INSTANTIATE_TEST_SUITE_P(Separators, DesignComparisonTest, ::testing::Values('.', ','),
                         [](const auto& info) { return info.param == '.' ? "point" : "comma"; });

// With a tolerance of zero even the smallest difference would be flagged, so "no" in each row
// shows that equal values compare as equal.
TEST_P(DesignComparisonTest, ADesignBesideItselfDiffersNowhere) {
    StartedDesign mine(GetParam());
    const DesignComparison comparison =
        compare_designs(mine.design.state(), mine.design.state(), Decimal());
    EXPECT_FALSE(comparison.differs());
    // The table is written with the separator passed here, not with the one of the designs: a
    // design started with a comma still gives "0.00".
    const Table table = comparison_table(comparison, '.', false);
    // The header and 37 rows of values. Asserted, because the rows are indexed below and names
    // holds just 37 entries.
    ASSERT_EQ(table.size(), 38u);
    EXPECT_EQ(table[0], report_header);
    const std::vector<std::string> names = {
        "A",  "B",  "C",  "D",  "E",   "F",         "G",        "H",   "I",   "K",
        "L",  "M",  "N",  "T",  "A_A", "B_B",       "surface",  "A1",  "A2",  "A3",
        "A4", "A5", "A6", "A7", "A8",  "A9",        "A10",      "A11", "A12", "B1",
        "B2", "B3", "B4", "B5", "B6",  "A primary", "B primary"};
    // Starts at 1 to pass over the header, hence names[k - 1].
    for (std::size_t k = 1; k < table.size(); ++k) {
        SCOPED_TRACE(table[k][0]);
        EXPECT_EQ(table[k][0], names[k - 1]);
        EXPECT_EQ(table[k][2], ""); // the same value: left blank
        EXPECT_EQ(table[k][3], "0.00");
        EXPECT_EQ(table[k][4], "0.00");
        EXPECT_EQ(table[k][7], "no");
    }
    // A line's brake flag stands beside it on both sides: A11, A12, B5 and B6 brake.
    EXPECT_EQ(table[28],
              (std::vector<std::string>{"A11", "169.08", "", "0.00", "0.00", "1", "1", "no"}));
    // The surface has no brake, so both brake cells stay empty instead of showing 0, which would
    // mean a line that does not brake.
    EXPECT_EQ(table[17],
              (std::vector<std::string>{"surface", "2.72", "", "0.00", "0.00", "", "", "no"}));
}

TEST_P(DesignComparisonTest, TheStartUpKiteBesideItsDoubleSizeDiffersByItsOwnValues) {
    StartedDesign mine(GetParam());
    StartedDesign other(GetParam());
    // Asserted, since a refused size would leave two equal kites and fail each row below without
    // showing why.
    ASSERT_TRUE(other.design.set_size(cm("300")));
    const DesignComparison comparison =
        compare_designs(mine.design.state(), other.design.state(), Decimal());
    EXPECT_TRUE(comparison.differs());
    // At twice the size every length is twice the reference value, so the other's value less
    // this one's is the reference value again, 100 %; the surface grows with the square.
    const Table expected = {
        report_header,
        {"A", "150.00", "300.00", "150.00", "100.00", "", "", "yes"},
        {"B", "75.00", "150.00", "75.00", "100.00", "", "", "yes"},
        {"C", "106.07", "212.14", "106.07", "100.00", "", "", "yes"},
        {"D", "106.07", "212.14", "106.07", "100.00", "", "", "yes"},
        {"E", "43.93", "87.86", "43.93", "100.00", "", "", "yes"},
        {"F", "150.00", "300.00", "150.00", "100.00", "", "", "yes"},
        {"G", "114.81", "229.62", "114.81", "100.00", "", "", "yes"},
        {"H", "13.05", "26.10", "13.05", "100.00", "", "", "yes"},
        {"I", "93.02", "186.04", "93.02", "100.00", "", "", "yes"},
        {"K", "3.30", "6.60", "3.30", "100.00", "", "", "yes"},
        {"L", "15.00", "30.00", "15.00", "100.00", "", "", "yes"},
        {"M", "12.45", "24.90", "12.45", "100.00", "", "", "yes"},
        {"N", "5.40", "10.80", "5.40", "100.00", "", "", "yes"},
        {"T", "6.00", "12.00", "6.00", "100.00", "", "", "yes"},
        {"A_A", "12.50", "25.00", "12.50", "100.00", "", "", "yes"},
        {"B_B", "25.00", "50.00", "25.00", "100.00", "", "", "yes"},
        {"surface", "2.72", "10.86", "8.14", "299.26", "", "", "yes"},
        {"A1", "177.33", "354.66", "177.33", "100.00", "0", "0", "yes"},
        {"A2", "184.83", "369.66", "184.83", "100.00", "0", "0", "yes"},
        {"A3", "184.68", "369.36", "184.68", "100.00", "0", "0", "yes"},
        {"A4", "184.53", "369.06", "184.53", "100.00", "0", "0", "yes"},
        {"A5", "184.44", "368.88", "184.44", "100.00", "0", "0", "yes"},
        {"A6", "184.40", "368.80", "184.40", "100.00", "0", "0", "yes"},
        {"A7", "184.38", "368.76", "184.38", "100.00", "0", "0", "yes"},
        {"A8", "183.53", "367.06", "183.53", "100.00", "0", "0", "yes"},
        {"A9", "181.23", "362.46", "181.23", "100.00", "0", "0", "yes"},
        {"A10", "178.23", "356.46", "178.23", "100.00", "0", "0", "yes"},
        {"A11", "169.08", "338.16", "169.08", "100.00", "1", "1", "yes"},
        {"A12", "161.33", "322.66", "161.33", "100.00", "1", "1", "yes"},
        {"B1", "176.36", "352.72", "176.36", "100.00", "0", "0", "yes"},
        {"B2", "172.58", "345.16", "172.58", "100.00", "0", "0", "yes"},
        {"B3", "166.83", "333.66", "166.83", "100.00", "0", "0", "yes"},
        {"B4", "158.36", "316.72", "158.36", "100.00", "0", "0", "yes"},
        {"B5", "143.58", "287.16", "143.58", "100.00", "1", "1", "yes"},
        {"B6", "124.08", "248.16", "124.08", "100.00", "1", "1", "yes"},
        {"A primary", "97.83", "195.66", "97.83", "100.00", "", "", "yes"},
        {"B primary", "97.83", "195.66", "97.83", "100.00", "", "", "yes"},
    };
    // The surface row shows that differences come from the values as shown: 10.86 - 2.72 is 8.14,
    // and 8.14 / 2.72 is 299.26 %. The unrounded surfaces, 10.8642 and 2.71605, would give 8.15
    // and 300.00 %.
    EXPECT_EQ(comparison_table(comparison, '.', false), expected);

    // Exchanged, the differences change sign and are taken in % of the larger kite.
    const Table back = comparison_table(swapped(comparison, Decimal()), GetParam(), false);
    const char s = GetParam();
    // Rewrites an expected text in the notation of the current parameter, because this second
    // table is asked for with that separator.
    auto local = [s](std::string text) {
        for (char& c : text) {
            c = c == '.' ? s : c;
        }
        return text;
    };
    // The percentage is always taken of the value in the "this" column, now 300: -150 / 300 is -50
    // %, where the unswapped row had 100 %.
    EXPECT_EQ(back[1],
              (std::vector<std::string>{"A", local("300.00"), local("150.00"), local("-150.00"),
                                        local("-50.00"), "", "", "yes"}));
    // Here -8.14 / 10.86 gives -74.95 %, again worked out from the rounded surfaces.
    EXPECT_EQ(back[17], (std::vector<std::string>{"surface", local("10.86"), local("2.72"),
                                                  local("-8.14"), local("-74.95"), "", "", "yes"}));
}

// A length changed by a little, against tolerances on either side of the change.
struct ToleranceCase {
    const char* name;
    // Parsed by cm(), so it is written with a point.
    const char* tolerance;
    // Expected both from differs() and, as yes or no, in the last column of the changed row; with
    // one changed line the two must agree.
    bool over;
};

TEST(DesignComparisonToleranceTest, ADifferenceCountsOnlyBeyondTheTolerance) {
    StartedDesign mine;
    StartedDesign other;
    // Ids count from zero while row names count from one, so index 2 is A3, which stands in row 17
    // + 3 = 20.
    other.type(A_length_id(2), "185.18"); // A3, 0.50 longer
    other.design.validate(A_length_id(2));
    // The change is exactly 185.18 - 184.68 = 0.50, and a tolerance of 0.5 does not flag it: a
    // difference must be greater than the tolerance to count.
    const std::vector<ToleranceCase> cases = {{"none", "0", true},
                                              {"below", "0.49", true},
                                              {"equal", "0.5", false},
                                              {"above", "1", false}};
    for (const ToleranceCase& c : cases) {
        SCOPED_TRACE(c.name);
        const DesignComparison comparison =
            compare_designs(mine.design.state(), other.design.state(), cm(c.tolerance));
        EXPECT_EQ(comparison.differs(), c.over);
        const Table table = comparison_table(comparison, '.', true);
        // The tolerance decides only the last cell. The other's value and the difference are
        // written even when they are tolerated, and 0.50 / 184.68 gives 0.27 %.
        EXPECT_EQ(table[20], (std::vector<std::string>{"A3", "184.68", "185.18", "0.50", "0.27",
                                                       "0", "0", c.over ? "yes" : "no"}));
        EXPECT_EQ(table[19][2], ""); // A2 is the same on both
    }
}

TEST(DesignComparisonToleranceTest, ABrakeOnOneKiteOnlyIsADifferenceWhateverTheTolerance) {
    StartedDesign mine;
    StartedDesign other;
    // Only the flag changes and the length stays 178.23, so the brake alone can account for the
    // difference found below.
    other.design.set_check(Check_brake_A_id(9), 1); // A10 brakes on the other kite
    const DesignComparison comparison =
        compare_designs(mine.design.state(), other.design.state(), cm("1000"));
    EXPECT_TRUE(comparison.differs());
    const Table table = comparison_table(comparison, '.', false);
    // The other's length is written out although it is equal, since the row differs by its brake;
    // the same length is left blank only where the brakes agree too.
    EXPECT_EQ(table[27], (std::vector<std::string>{"A10", "178.23", "178.23", "0.00", "0.00", "0",
                                                   "1", "yes"}));
}

} // namespace
} // namespace dir5
