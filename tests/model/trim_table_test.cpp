// The trim table: deviations, bands and suggestions for measured lines.
#include <gtest/gtest.h>

#include "model/design_state.h"
#include "model/trim_table.h"
#include "tests/model/design_fixture.h"

namespace dir5 {
namespace {

// Feeds hand-written measurements through the trim code and compares the results as short texts.
// Small helpers turn literals into decimals, optional sides and band letters, so that a case reads
// as one row of strings. The first tests cover bands, table rows and the lines a design offers;
// the next turn measured lengths into solver input and compare the solved profile with one from
// typed fields; the last compares two sessions.
Decimal d(const char* text) {
    return Decimal::parse_or_fail(text, '.');
}
// An empty text stands for a side that was not measured, which differs from a measured 0.
std::optional<Decimal> side(const char* text) {
    return *text == '\0' ? std::nullopt : std::optional<Decimal>(d(text));
}
// A missing value shows as a bare "-", which cannot be confused with a negative number such as
// "-0.50".
std::string shown(const std::optional<Decimal>& value) {
    return value ? value->format(DecimalFormat::two_decimals, '.') : "-";
}
char band_letter(TrimBand band) {
    return band == TrimBand::plain ? 'p' : band == TrimBand::yellow ? 'y' : 'r';
}

// The band goes by the size of the deviation, not its sign, and each limit belongs to the milder
// band: 0.5 is still plain, 0.51 is yellow, 1.0 is still yellow and 1.01 is red.
TEST(TrimBand, DefaultBandsSplitAtHalfAndWholeCentimetre) {
    struct Case {
        const char* deviation;
        TrimBand band;
    };
    const Case cases[] = {
        {"0", TrimBand::plain},     {"0.5", TrimBand::plain},    {"-0.5", TrimBand::plain},
        {"0.51", TrimBand::yellow}, {"-0.51", TrimBand::yellow}, {"1.0", TrimBand::yellow},
        {"-1", TrimBand::yellow},   {"1.01", TrimBand::red},     {"-1.01", TrimBand::red},
        {"12.5", TrimBand::red},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(trim_band(d(c.deviation), TrimBands{}), c.band) << c.deviation;
    }
}

TEST(TrimBand, TheBuilderSetsTheBands) {
    // The first value is the plain limit and the second the yellow one, so -0.25 lies between 0.2
    // and 0.3 and is yellow, where the default bands would leave it plain.
    const TrimBands tight{d("0.2"), d("0.3")};
    EXPECT_EQ(trim_band(d("0.2"), tight), TrimBand::plain);
    EXPECT_EQ(trim_band(d("-0.25"), tight), TrimBand::yellow);
    EXPECT_EQ(trim_band(d("0.31"), tight), TrimBand::red);
}

// Inputs and expected outputs are texts: an empty side is not measured, and "-" is expected where
// no deviation can be formed. The three letters in bands follow the order left, right, left less
// right.
struct RowCase {
    const char* name;
    const char* left;
    const char* right;
    // left - design, right - design, left - right, and their bands
    const char* left_deviation;
    const char* right_deviation;
    const char* left_right;
    const char* bands;
    const char* suggestion;
};

// The difference between the sides has a band of its own but asks for no correction: 184.94 and
// 183.94 are each 0.50 off and plain, their difference of 1.00 is yellow, and the suggestion stays
// empty. Only a side outside the plain band is named, so in "both off" the left side's -0.44 is
// passed over and the right side's 0.66 is to be shortened.
TEST(TrimTable, DeviationsBandsAndSuggestionsOfEachLine) {
    // Design A5 is 184.44 cm; measured at 5 daN.
    const RowCase cases[] = {
        {"as cut", "184.44", "184.44", "0.00", "0.00", "0.00", "ppp", ""},
        {"within half a cm", "184.94", "183.94", "0.50", "-0.50", "1.00", "ppy", ""},
        {"left grew", "185.64", "184.44", "1.20", "0.00", "1.20", "rpr",
         "shorten A5 left by 1.20 cm (measured at 5 daN)"},
        {"both off", "184.00", "185.10", "-0.44", "0.66", "-1.10", "pyr",
         "shorten A5 right by 0.66 cm (measured at 5 daN)"},
        {"one long one short", "183.24", "185.05", "-1.20", "0.61", "-1.81", "ryr",
         "lengthen A5 left by 1.20 cm; shorten A5 right by 0.61 cm (measured at 5 daN)"},
        {"right only", "", "183.74", "-", "-0.70", "-", "pyp",
         "lengthen A5 right by 0.70 cm (measured at 5 daN)"},
        {"not measured", "", "", "-", "-", "-", "ppp", ""},
    };
    const std::vector<DesignLine> design = {{"A5", d("184.44")}};
    for (const RowCase& c : cases) {
        TrimSession session;
        session.tension = d("5");
        session.lines = {{"A5", side(c.left), side(c.right)}};
        const TrimTable table = trim_table(design, session, TrimBands{});
        // Fatal, because the next line takes the first row.
        ASSERT_EQ(table.rows.size(), 1u) << c.name;
        const TrimRow& row = table.rows[0];
        EXPECT_EQ(row.line, "A5");
        EXPECT_EQ(shown(row.design), "184.44");
        EXPECT_EQ(shown(row.left_deviation), c.left_deviation) << c.name;
        EXPECT_EQ(shown(row.right_deviation), c.right_deviation) << c.name;
        EXPECT_EQ(shown(row.left_right), c.left_right) << c.name;
        const std::string bands{band_letter(row.left_band), band_letter(row.right_band),
                                band_letter(row.left_right_band)};
        EXPECT_EQ(bands, c.bands) << c.name;
        EXPECT_EQ(row.suggestion, c.suggestion) << c.name;
        // A red difference is enough on its own: "both off" has the bands "pyr", and no side there
        // is red.
        EXPECT_EQ(table.any_red(), std::string(c.bands).find('r') != std::string::npos) << c.name;
    }
}

TEST(TrimTable, ExactDecimalsAndNoTensionNamedWhenNoneIsGiven) {
    TrimSession session;
    session.lines = {{"B6", d("124.13"), d("123.02")}};
    const TrimTable table = trim_table({{"B6", d("124.08")}}, session, TrimBands{});
    ASSERT_EQ(table.rows.size(), 1u);
    EXPECT_EQ(table.rows[0].left_deviation->plain('.'), "0.05");
    EXPECT_EQ(table.rows[0].right_deviation->plain('.'), "-1.06");
    EXPECT_EQ(table.rows[0].left_right->plain('.'), "1.11");
    EXPECT_EQ(table.rows[0].suggestion, "lengthen B6 right by 1.06 cm");
    // In the window's notation.
    session.tension = d("4.5");
    // The separator applies to the tension as well as to the length.
    EXPECT_EQ(trim_table({{"B6", d("124.08")}}, session, TrimBands{}, ',').rows[0].suggestion,
              "lengthen B6 right by 1,06 cm (measured at 4,5 daN)");
}

// Rows follow the design, not the session: A2 was not measured and still gets a row with an empty
// left side, while A13 and C1 get none and are listed in the session's order.
TEST(TrimTable, MeasuredLinesThatAreNoLineOfTheDesignAreNamed) {
    TrimSession session;
    session.lines = {{"A13", d("1"), d("1")}, {"A1", d("177.33"), d("177.33")}, {"C1", d("2"), {}}};
    const TrimTable table = trim_table({{"A1", d("177.33")}, {"A2", d("184.83")}}, session, {});
    EXPECT_EQ(table.unknown, (std::vector<std::string>{"A13", "C1"}));
    ASSERT_EQ(table.rows.size(), 2u);
    EXPECT_EQ(table.rows[1].line, "A2");
    EXPECT_FALSE(table.rows[1].left);
    EXPECT_FALSE(table.any_red());
}

// The A row comes first, so index 4 is A5 and the last index, 17, is B6.
TEST(TrimTable, StandardBridlingGivesTheEighteenLinesAtTheirLengths) {
    testing::StartedDesign started;
    const std::vector<DesignLine> lines = design_lines(started.design.state());
    ASSERT_EQ(lines.size(), 18u);
    EXPECT_EQ(lines[0].line, "A1");
    EXPECT_EQ(shown(lines[0].length), "177.33");
    EXPECT_EQ(lines[4].line, "A5");
    EXPECT_EQ(shown(lines[4].length), "184.44");
    EXPECT_EQ(lines[17].line, "B6");
    EXPECT_EQ(shown(lines[17].length), "124.08");
}

TEST(TrimTable, CascadeBridlingGivesThePrimariesAmongItsLines) {
    testing::StartedDesign started;
    started.design.set_bridling(1);
    const std::vector<DesignLine> lines = design_lines(started.design.state());
    // Without this flag the loop would pass even if no primary were among the lines.
    bool primary = false;
    for (const DesignLine& line : lines) {
        // A primary is named after the lines it carries, joined by a plus sign, as in "A1+A2".
        if (line.line.find('+') != std::string::npos) {
            primary = true;
            EXPECT_EQ(shown(line.length), "97.83") << line.line;
        }
    }
    EXPECT_TRUE(primary);
}

// The mean is not rounded to the two decimals of a field: 184.45 and 184.44 give 184.445. With one
// side measured the mean is that side, but asking for the left or right alone does not fall back
// on the other.
TEST(MeasuredProfile, EachSideOrTheMeanOfBoth) {
    struct Case {
        const char* left;
        const char* right;
        const char* mean;
        const char* left_side;
        const char* right_side;
    };
    const Case cases[] = {
        {"185.64", "184.44", "185.04", "185.64", "184.44"},
        {"184.45", "184.44", "184.445", "184.45", "184.44"},
        {"", "183.74", "183.74", "-", "183.74"},
        {"186.1", "", "186.1", "186.1", "-"},
        {"", "", "-", "-", "-"},
    };
    auto text = [](const std::optional<Decimal>& value) {
        return value ? value->plain('.') : std::string("-");
    };
    for (const Case& c : cases) {
        const MeasuredLine line{"A5", side(c.left), side(c.right)};
        EXPECT_EQ(text(measured_length(line, MeasuredSide::mean)), c.mean) << c.left;
        EXPECT_EQ(text(measured_length(line, MeasuredSide::left)), c.left_side) << c.left;
        EXPECT_EQ(text(measured_length(line, MeasuredSide::right)), c.right_side) << c.left;
    }
}

TEST(MeasuredProfile, StandardBridlingSolvesTheMeasuredLengths) {
    testing::StartedDesign started;
    TrimSession session;
    session.lines = {
        {"A5", d("185.64"), d("184.44")}, {"B2", d("155.00"), {}}, {"A13", d("1"), d("1")}};
    // B2 has only a left side, so its mean is 155.00, and A13 belongs to no line of this design
    // and does not disturb the others.
    const SolverInput mean = measured_input(started.design.state(), session, MeasuredSide::mean);
    EXPECT_DOUBLE_EQ(mean.A_std[4], 185.04);
    EXPECT_DOUBLE_EQ(mean.B_std[1], 155.00);
    // The lines not measured keep the design's lengths.
    EXPECT_DOUBLE_EQ(mean.A_std[0], 177.33);
    EXPECT_DOUBLE_EQ(mean.B_std[5], 124.08);
    const SolverInput right = measured_input(started.design.state(), session, MeasuredSide::right);
    EXPECT_DOUBLE_EQ(right.A_std[4], 184.44);
    // B2 has no right side, so the design's own length stands in.
    EXPECT_DOUBLE_EQ(right.B_std[1], started.design.state().bridles.B_std[1]);

    // The same kite typed into the design's own fields solves to the same profiles.
    testing::StartedDesign typed;
    // The mean of A5's sides, (185.64 + 184.44) / 2, is typed by hand, and validate follows each
    // entry before the solutions are compared.
    typed.type(A_length_id(4), "185.04");
    typed.design.validate(A_length_id(4));
    typed.type(B_length_id(1), "155.00");
    typed.design.validate(B_length_id(1));
    const MeasuredProfile profile =
        measured_profile(started.design.state(), session, MeasuredSide::mean);
    // The solution is optional; this stops the test before it is dereferenced and prints the
    // reason.
    ASSERT_TRUE(profile.solution) << profile.failure;
    EXPECT_TRUE(*profile.solution == typed.design.state().solution);
    // The design's solution is passed as the previous run, from which the solver keeps whatever it
    // does not reach.
    EXPECT_TRUE(*profile.solution == solve_design(mean, started.design.state().solution).solution);
    // Where the solver puts A5's point on the canopy (point 6) and B2's (point 2).
    EXPECT_NEAR(profile.solution->A.canopy_x(4), 93.3312, 0.001);
    EXPECT_NEAR(profile.solution->A.canopy_y(4), 159.7782, 0.001);
    EXPECT_NEAR(profile.solution->B.canopy_x(1), 64.5379, 0.001);
    EXPECT_NEAR(profile.solution->B.canopy_y(1), 140.9250, 0.001);
    // The whole kite as measured, for the 3-D view: the lengths in its fields, the profile as
    // its solution.
    ASSERT_TRUE(profile.design);
    // Measured lines show their mean in the fields, while A1, not measured, keeps the design's
    // text.
    EXPECT_EQ(profile.design->field(A_length_id(4)).text, "185.04");
    EXPECT_EQ(profile.design->field(B_length_id(1)).text, "155.00");
    EXPECT_EQ(profile.design->field(A_length_id(0)).text, "177.33");
    EXPECT_DOUBLE_EQ(profile.design->bridles.A_std[4], 185.04);
    EXPECT_TRUE(profile.design->solution == *profile.solution);
    // The design itself is left as it was.
    EXPECT_EQ(started.text(A_length_id(4)), "184.44");
}

// In cascade bridling a measurement covers only part of a line, so the deviations of the parts are
// added to the full length. On the left, A1 is 177.33 + 1.00 = 178.33 and A2 is 184.83 + 1.00 -
// 0.50 = 185.33.
TEST(MeasuredProfile, CascadeLinesAddTheirPrimarysAndSecondarysDeviation) {
    testing::StartedDesign started;
    started.design.set_bridling(1);
    const std::vector<DesignLine> lines = design_lines(started.design.state());
    ASSERT_GE(lines.size(), 3u);
    EXPECT_EQ(lines[0].line, "A1+A2");
    EXPECT_EQ(lines[1].line, "A1");
    EXPECT_EQ(lines[2].line, "A2");
    EXPECT_EQ(shown(lines[2].length), "87.11");
    TrimSession session;
    // The primary 1.00 cm long on both sides, A2's secondary (87.11) 0.50 cm short on the left.
    session.lines = {{"A1+A2", d("98.83"), d("98.83")}, {"A2", d("86.61"), {}}};
    const SolverInput left = measured_input(started.design.state(), session, MeasuredSide::left);
    EXPECT_DOUBLE_EQ(left.A_std[0], 178.33);
    EXPECT_DOUBLE_EQ(left.A_std[1], 185.33);
    // A3 hangs on neither measured part and keeps its length.
    EXPECT_DOUBLE_EQ(left.A_std[2], started.design.state().bridles.A_std[2]);
    const SolverInput right = measured_input(started.design.state(), session, MeasuredSide::right);
    // A2's secondary has no right side and adds nothing: 184.83 + 1.00 = 185.83.
    EXPECT_DOUBLE_EQ(right.A_std[1], 185.83);
    const MeasuredProfile profile =
        measured_profile(started.design.state(), session, MeasuredSide::left);
    ASSERT_TRUE(profile.solution) << profile.failure;
    EXPECT_TRUE(*profile.solution == solve_design(left, started.design.state().solution).solution);
}

// Lines are matched by name, since the two sessions list them in different order. The result is
// expected in the earlier session's order, with A1, found only in the later one, at the end.
TEST(SessionChanges, EachSideLaterLessEarlier) {
    TrimSession before;
    before.lines = {{"A5", d("184.44"), d("184.40")}, {"B6", d("124.08"), {}}};
    TrimSession after;
    after.lines = {{"B6", d("124.50"), d("124.00")},
                   {"A5", d("185.10"), d("184.40")},
                   {"A1", d("177.33"), {}}};
    const std::vector<SessionChange> changes = compare_sessions(before, after);
    ASSERT_EQ(changes.size(), 3u);
    // Puts the six values into one text, left before, after and change, then the same for the
    // right, so that one comparison covers a whole entry.
    auto row = [&](const SessionChange& c) {
        return c.line + " " + shown(c.left_before) + " " + shown(c.left_after) + " " +
               shown(c.left_change) + " " + shown(c.right_before) + " " + shown(c.right_after) +
               " " + shown(c.right_change);
    };
    EXPECT_EQ(row(changes[0]), "A5 184.44 185.10 0.66 184.40 184.40 0.00");
    // A change needs both readings: B6 on the left gives 124.50 - 124.08 = 0.42, but its right
    // side has no earlier value and so no change.
    EXPECT_EQ(row(changes[1]), "B6 124.08 124.50 0.42 - 124.00 -");
    EXPECT_EQ(row(changes[2]), "A1 - 177.33 - - - -");
}

} // namespace
} // namespace dir5
