// The cut list's line types, kite load, loops and shortest secondary from the command line.
#include <gtest/gtest.h>

#include <tuple>

#include "tests/app/batch_fixture.h"

namespace dir5 {
namespace {

using LineTypeBatchTest = BatchRunTest;

// 108 daN over the 36 ends: 3 daN a line. A5 of polyester (4 % at 50 daN, measured at 5 daN)
// is cut 0.29 cm longer; its own 3 loops of 1.50 cm, 2.00 of sleeve.
TEST_P(LineTypeBatchTest, TheKiteLoadTypesAndLoopsGoIntoTheCutList) {
    // Both instances of the suite expect the same rows, so the 1,5 of --loop-allowance is read as
    // 1.50 whether the separator is a point or a comma. In --loops the comma parts items instead:
    // 2 goes to every line and A5=3 to A5 alone.
    Ran r = run({"--batch", "--cut-list", "-", "--kite-load", "108", "--line-type",
                 "A=polyester 2 mm,B=Dyneema 1.5 mm,A12=none", "--loops", "2,A5=3",
                 "--loop-allowance", "1,5", "--sleeve-allowance", "2"});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.err, "");
    const std::vector<std::string> csv = testing::lines_of(r.out);
    // Row 0 comes before A1, so the twelve A lines are rows 1 to 12 and the six B lines start at
    // row 13. This has to be an ASSERT: the checks below index the vector and must not run on a
    // shorter one.
    ASSERT_EQ(csv.size(), 1u + 18 + 3);
    // The cut length, second from the end, adds the loops, the sleeve and the stretch correction
    // to the finished length: 177.33 + 2 x 1.50 + 2.00 + 0.28 = 182.61. Polyester stretches 0.24 %
    // at 3 daN but 0.40 % at the measuring 5 daN, hence about 0.16 % more to cut.
    EXPECT_EQ(csv[1], "A1,A,2,no,177.33,1.77,,166.88,190.77,yes,,2,1.50,2.00,polyester 2 mm,0.28,"
                      "182.61,0.50");
    // A5's own third loop reaches the cut length: 184.44 + 3 x 1.50 + 2.00 + 0.29 = 191.23.
    EXPECT_EQ(csv[5],
              "A5,A,2,no,184.44,172.04,197.03,172.34,196.54,yes,,3,1.50,2.00,polyester 2 mm,"
              "0.29,191.23,0.50");
    // The item A12=none wins over A=polyester 2 mm for this one line, so nothing is added for
    // stretch: 161.33 + 3.00 + 2.00 = 166.33.
    EXPECT_EQ(csv[12], "A12,A,2,yes,161.33,156.58,181.57,156.58,181.57,yes,,2,1.50,2.00,none,0.00,"
                       "166.33,0.50");
    EXPECT_EQ(csv[13],
              "B1,B,2,no,176.36,161.56,193.10,161.56,192.00,yes,,2,1.50,2.00,Dyneema 1.5 mm,"
              "0.07,181.43,0.50");
}

// Without the options the cut list is today's, to the byte.
TEST_P(LineTypeBatchTest, WithoutThemTheCutListIsAsBefore) {
    Ran r = run({"--batch", "--cut-list", "-"});
    ASSERT_EQ(r.status, 0) << r.err;
    // One reference file serves both separators, so the list may not vary with them. A deliberate
    // change to the default list needs this file changed too.
    EXPECT_EQ(r.out, testing::read_bytes(std::string(DIR5_TEST_DATA) +
                                         "/cut_list/startup_no_kite_load.csv"));
}

// In cascade bridling the primaries and secondaries take types of their own, and a primary
// carries two shares of the load.
TEST_P(LineTypeBatchTest, ThePrimariesAndSecondariesOfACascade) {
    Ran r = run({"--batch", "--cascade", "--cut-list", "-", "--kite-load", "108", "--line-type",
                 "primaries=polyester 2 mm,secondaries=Dyneema 1.5 mm", "--loop-allowance", "2.5",
                 "--sleeve-allowance", "1.25", "--loops", "2,A1+A2=0"});
    ASSERT_EQ(r.status, 0) << r.err;
    const std::vector<std::string> csv = testing::lines_of(r.out);
    // Two shares make 6 daN, above the measuring 5 daN, so the correction turns negative: 0.08 %
    // of 97.83 is 0.08. With no loops the cut length is 97.83 + 1.25 - 0.08 = 99.00.
    EXPECT_EQ(csv[1], "A1+A2,A,2,no,97.83,,,,,yes,,0,2.50,1.25,polyester 2 mm,-0.08,99.00,0.50");
    // A secondary still carries a single share of 3 daN and is cut longer: 79.61 + 2 x 2.50 + 1.25
    // + 0.03 = 85.89. The item A1+A2=0 took the loops from the primary only, not from the lines it
    // joins.
    EXPECT_EQ(csv[2], "A1,A,2,no,79.61,,,,,yes,,2,2.50,1.25,Dyneema 1.5 mm,0.03,85.89,0.50");
}

// The shortest secondary decides which pairs of a cascade can be tied: B6 is 27.03 cm.
TEST_P(LineTypeBatchTest, TheShortestSecondaryMarksAPairThatCannotBeTied) {
    // The two limits lie just either side of B6's 27.03 cm, so the comparison has to be right to a
    // hundredth.
    Ran ok = run({"--batch", "--cascade", "--cut-list", "-", "--shortest-secondary", "27"});
    EXPECT_EQ(ok.status, 0) << ok.err;
    Ran r = run({"--batch", "--cascade", "--cut-list", "-", "--shortest-secondary", "27.04"});
    // Status 3 comes with a complete list on standard output, unlike the refusals with 1 or 2
    // further down, which write none.
    EXPECT_EQ(r.status, 3);
    EXPECT_NE(r.err.find("B5+B6"), std::string::npos) << r.err;
    const std::vector<std::string> csv = testing::lines_of(r.out);
    // A pair takes three rows, the primary and then its two secondaries, so B6, the last of nine
    // pairs, is row 27. The shortfall stands after the no: 27.03 - 27.04 = -0.01.
    EXPECT_EQ(csv[27], "B6,B,2,yes,27.03,,,,,no,-0.01,2,0.00,0.00,none,0.00,27.03,0.50");
}

// A1+A2 and B5+B6 are well-formed names, but such lines exist only with --cascade. That is found
// against the design and ends with status 1, whereas an argument that cannot be read ends with 2.
TEST_P(LineTypeBatchTest, ALineTheDesignDoesNotHaveWritesNothing) {
    const std::string out = (folder / "list.csv").string();
    Ran r = run({"--batch", "--cut-list", out, "--loops", "A1+A2=3"});
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.err, "--loops A1+A2=3: this design has no line A1+A2 in standard bridling\n");
    EXPECT_FALSE(std::filesystem::exists(out));
    r = run({"--batch", "--cut-list", out, "--line-type", "B5+B6=none"});
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.err,
              "--line-type B5+B6=none: this design has no line B5+B6 in standard bridling\n");
    EXPECT_FALSE(std::filesystem::exists(out));
}

// One refused command line. The name only labels a failure, the arguments follow the common
// --batch --cut-list -, and the message leaves out the program's name, which the tests put in
// front.
struct Refused {
    const char* name;
    std::vector<std::string> arguments;
    const char* message;
};

// Adds nothing to the fixture, but gives the refusals a suite of their own, which then needs its
// own instantiation below.
class LineTypeRefusalTest : public BatchRunTest {};

TEST_P(LineTypeRefusalTest, EveryRefusalNamesWhatIsWrong) {
    // Several cases sit right at a limit: 10000 is the first load refused, 21 is one loop too
    // many, and A13 is one past the last A line. A1+A3 fails because a pair must be of neighbours.
    const Refused cases[] = {
        {"load_word",
         {"--kite-load", "heavy"},
         "--kite-load heavy: expected a number of digits with at most one decimal separator"},
        {"load_too_big",
         {"--kite-load", "10000"},
         "--kite-load 10000: the kite's load must be below 10000 daN, with at most two decimals"},
        {"load_three_decimals",
         {"--kite-load", "1.125"},
         "--kite-load 1.125: the kite's load must be below 10000 daN, with at most two decimals"},
        {"loops_too_many",
         {"--loops", "21"},
         "--loops 21: expected a whole number of loops from 0 to 20, or LINE=N for a line of its "
         "own (2,A5=3)"},
        {"loops_twice", {"--loops", "2,3"}, "--loops 2,3: the loops of every line are given twice"},
        {"loops_no_line",
         {"--loops", "A13=2"},
         "--loops A13=2: A13 is no line's name, such as A5, B2 or A1+A2"},
        {"loops_not_neighbours",
         {"--loops", "A1+A3=2"},
         "--loops A1+A3=2: A1+A3 is no line's name, such as A5, B2 or A1+A2"},
        {"type_unknown",
         {"--line-type", "A=kevlar"},
         "--line-type A=kevlar: kevlar is no line type; the types are none, Dyneema 1.5 mm, "
         "polyester 2 mm"},
        {"type_without_row",
         {"--line-type", "none"},
         "--line-type none: expected ROW=NAME, ROW being A, B, primaries, secondaries or a line "
         "such as A5"},
        {"type_bad_row",
         {"--line-type", "C=none"},
         "--line-type C=none: expected ROW=NAME, ROW being A, B, primaries, secondaries or a "
         "line such as A5"},
        {"shortest_negative",
         {"--shortest-secondary", "-1"},
         "--shortest-secondary -1: expected a number of digits with at most one decimal "
         "separator"},
    };
    for (const Refused& c : cases) {
        std::vector<std::string> arguments = {"--batch", "--cut-list", "-"};
        arguments.insert(arguments.end(), c.arguments.begin(), c.arguments.end());
        Ran r = run(arguments);
        EXPECT_EQ(r.status, 2) << c.name;
        // The list was asked for on standard output, so an empty one shows that the refusal came
        // before any row was written.
        EXPECT_EQ(r.out, "") << c.name;
        // Only the first line is compared, as a pointer to --help follows it. The next test checks
        // the whole text.
        EXPECT_EQ(r.err.substr(0, r.err.find('\n')),
                  std::string("Vesk_VAZ_calculator: ") + c.message)
            << c.name;
    }
}

// An item named twice in one list would leave the first unseen: the list is refused, the item
// named, whatever its second value.
TEST_P(LineTypeRefusalTest, AnItemNamedTwiceIsRefused) {
    // The repeated items need not be adjacent. A1+A2 is no line of standard bridling, yet naming
    // it twice gives status 2 and not 1: the repetition is found before the names are held against
    // the design.
    const Refused cases[] = {
        {"loops_line_twice", {"--loops", "A5=3,A5=4"}, "--loops A5=3,A5=4: A5 is given twice"},
        {"loops_same_value", {"--loops", "2,B2=1,B2=1"}, "--loops 2,B2=1,B2=1: B2 is given twice"},
        {"loops_pair_twice",
         {"--loops", "A1+A2=0,A3=1,A1+A2=2"},
         "--loops A1+A2=0,A3=1,A1+A2=2: A1+A2 is given twice"},
        {"type_row_twice",
         {"--line-type", "A=Dyneema 1.5 mm,A=none"},
         "--line-type A=Dyneema 1.5 mm,A=none: A is given twice"},
        {"type_line_twice",
         {"--line-type", "A5=none,B=none,A5=polyester 2 mm"},
         "--line-type A5=none,B=none,A5=polyester 2 mm: A5 is given twice"},
        {"type_primaries_twice",
         {"--line-type", "primaries=none,primaries=none"},
         "--line-type primaries=none,primaries=none: primaries is given twice"},
    };
    for (const Refused& c : cases) {
        SCOPED_TRACE(c.name);
        // The whole of standard error: the refusal, then where help is, and nothing else.
        const Ran r = run({"--batch", "--cut-list", "-", c.arguments.at(0), c.arguments.at(1)});
        // Compared as one tuple, so that a failure shows status, output and error together.
        EXPECT_EQ(std::make_tuple(r.status, r.out, r.err),
                  std::make_tuple(2, std::string(),
                                  std::string("Vesk_VAZ_calculator: ") + c.message +
                                      "\nTry Vesk_VAZ_calculator --help\n"));
    }
    // A row and a line of it, or the loops of all and of one line, are two items each.
    const Ran r = run({"--batch", "--cut-list", "-", "--loops", "2,A5=3", "--line-type",
                       "A=none,A5=polyester 2 mm"});
    EXPECT_EQ(r.status, 0) << r.err;
}

// The tests of a TEST_P suite run only through an instantiation. The separators get words for
// names because a test name may hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Separators, LineTypeBatchTest, ::testing::Values('.', ','),
                         [](const auto& info) { return info.param == '.' ? "point" : "comma"; });
INSTANTIATE_TEST_SUITE_P(Separators, LineTypeRefusalTest, ::testing::Values('.', ','),
                         [](const auto& info) { return info.param == '.' ? "point" : "comma"; });

} // namespace
} // namespace dir5
