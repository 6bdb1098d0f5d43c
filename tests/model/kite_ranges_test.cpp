// The whole kite's range of each line, checked against the whole solver: at each shown bound
// every line of the design fits, a hundredth beyond it some line does not; and the shortest
// length of A1 shown as the closest hundredth that fits.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "model/fit_report.h"
#include "model/line_ranges.h"
#include "tests/model/design_fixture.h"

namespace dir5 {
namespace {

using testing::StartedDesign;

std::string two_decimals(double value) {
    return Decimal::from_double(value).format(DecimalFormat::two_decimals, '.');
}

// A length as the builder types it: two decimals, read as the field reads them.
double typed(double value) {
    return std::stod(two_decimals(value));
}

struct KiteCase {
    const char* name;
    std::function<void(StartedDesign&)> setup;
    bool cascade;
};

// Whether every one of the eighteen lines fits when line k alone is `length` long.
bool whole_kite_fits(const StartedDesign& d, int k, double length) {
    SolverInput in = d.design.solver_input();
    (k < 12 ? in.A_std[static_cast<size_t>(k)] : in.B_std[static_cast<size_t>(k - 12)]) = length;
    const SolverResult r = solve_design(in, d.design.state().solution);
    if (!r.profiles_solved() || r.A_placed != 12 || r.B_placed != 6) {
        return false;
    }
    for (bool fits : r.A_fits) {
        if (!fits) {
            return false;
        }
    }
    for (bool fits : r.B_fits) {
        if (!fits) {
            return false;
        }
    }
    return true;
}

class KiteRangeTest : public ::testing::TestWithParam<KiteCase> {};

TEST_P(KiteRangeTest, AtEachBoundTheWholeKiteFitsAndAHundredthBeyondItDoesNot) {
    StartedDesign d;
    GetParam().setup(d);
    const LineRanges kite = d.design.state().ranges.kite();
    for (int k = 0; k < 18; ++k) {
        const bool a_row = k < 12;
        const FieldId field = a_row ? A_length_id(k) : B_length_id(k - 12);
        const LineRange& range =
            a_row ? kite.A[static_cast<size_t>(k)] : kite.B[static_cast<size_t>(k - 12)];
        const std::string name = (a_row ? "A" : "B") + std::to_string(a_row ? k + 1 : k - 11);
        ASSERT_TRUE(range.exists) << name;
        ASSERT_TRUE(range.bounded()) << name;
        const double current = a_row ? d.design.state().bridles.A_std[static_cast<size_t>(k)]
                                     : d.design.state().bridles.B_std[static_cast<size_t>(k - 12)];
        EXPECT_LE(range.from, current) << name;
        EXPECT_GE(range.to, current) << name;
        const double from = typed(round_up_hundredth(range.from));
        const double to = typed(round_down_hundredth(range.to));
        EXPECT_TRUE(whole_kite_fits(d, k, from)) << name << " from " << from;
        EXPECT_FALSE(whole_kite_fits(d, k, typed(from - 0.01))) << name << " from " << from;
        EXPECT_TRUE(whole_kite_fits(d, k, to)) << name << " to " << to;
        EXPECT_FALSE(whole_kite_fits(d, k, typed(to + 0.01))) << name << " to " << to;
        if (GetParam().cascade) {
            continue; // the fields show the secondaries; the standard lengths shape the profile
        }
        // Typed into its field, each bound leaves every line black.
        const std::string original = d.text(field);
        for (double length : {from, to}) {
            d.type(field, two_decimals(length));
            d.design.validate(field);
            for (int m = 0; m < 18; ++m) {
                const FieldId other = m < 12 ? A_length_id(m) : B_length_id(m - 12);
                EXPECT_EQ(d.design.state().field(other).colour, black)
                    << name << " at " << length << ": line " << m + 1;
            }
        }
        d.type(field, original);
        d.design.validate(field);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Designs, KiteRangeTest,
    ::testing::Values(
        KiteCase{"start_up", [](StartedDesign&) {}, false},
        KiteCase{"size_300", [](StartedDesign& d) { d.type(FieldId::A, "300.00"); }, false},
        KiteCase{"size_60", [](StartedDesign& d) { d.type(FieldId::A, "60.00"); }, false},
        KiteCase{"no_brake",
                 [](StartedDesign& d) {
                     d.design.set_check(Check_brake_A_id(10), 0);
                     d.design.set_check(Check_brake_A_id(11), 0);
                 },
                 false},
        KiteCase{"A10_braked", [](StartedDesign& d) { d.design.set_check(Check_brake_A_id(9), 1); },
                 false},
        KiteCase{"cascade",
                 [](StartedDesign& d) {
                     d.design.select_bridling(1);
                     d.design.paint();
                 },
                 true}),
    [](const ::testing::TestParamInfo<KiteCase>& info) { return std::string(info.param.name); });

// The start-up design's ranges as a builder reads them: a line on its own fits farther than
// the whole kite does.
TEST(KiteRangeTest, TheStartUpDesignsBoundsAreTheseLengths) {
    StartedDesign d;
    const DesignState& state = d.design.state();
    const LineRanges& kite = state.ranges.kite();
    struct Bound {
        const char* line;
        const LineRange& range;
        const char* from;
        const char* to;
    };
    const Bound bounds[] = {
        {"A1", kite.A[0], "166.88", "190.77"},   {"A7", kite.A[6], "171.97", "195.93"},
        {"A11", kite.A[10], "163.00", "173.83"}, {"A12", kite.A[11], "156.58", "181.57"},
        {"B2", kite.B[1], "152.43", "189.70"},   {"B6", kite.B[5], "118.59", "168.58"}};
    for (const Bound& b : bounds) {
        EXPECT_EQ(two_decimals(round_up_hundredth(b.range.from)), b.from) << b.line;
        EXPECT_EQ(two_decimals(round_down_hundredth(b.range.to)), b.to) << b.line;
    }
    EXPECT_EQ(line_and_kite_text("A7", state.ranges.A[6], kite.A[6], '.'),
              "A7 fits from 171.91 to 196.90; the whole kite fits from 171.97 to 195.93 cm");
    EXPECT_EQ(line_and_kite_text("A1", state.ranges.A[0], kite.A[0], ','),
              "A1 fits from 1,77 up; the whole kite fits from 166,88 to 190,77 cm");
    EXPECT_EQ(line_and_kite_text("A7", state.ranges.A[6], std::nullopt, '.'),
              "A7 fits from 171.91 to 196.90 cm");

    StartedDesign big;
    big.type(FieldId::A, "300.00");
    const LineRange& A1 = big.design.state().ranges.kite().A[0];
    EXPECT_EQ(two_decimals(A1.from), "333.76");
    EXPECT_EQ(two_decimals(A1.to), "381.55");
}

// Where a line is red, no length of any other line makes the whole kite fit: every kite range
// is empty, and the tooltip says the kite does not fit as it stands.
TEST(KiteRangeTest, IsEmptyWhileTheDesignDoesNotFit) {
    StartedDesign d;
    d.type(A_length_id(11), "100.00");
    d.design.validate(A_length_id(11));
    const DesignState& state = d.design.state();
    ASSERT_EQ(state.field(A_length_id(11)).colour, red);
    const LineRanges& kite = state.ranges.kite();
    for (const LineRange& range : kite.A) {
        EXPECT_FALSE(range.exists);
    }
    for (const LineRange& range : kite.B) {
        EXPECT_FALSE(range.exists);
    }
    EXPECT_EQ(line_and_kite_text("A7", state.ranges.A[6], kite.A[6], '.'),
              "A7 fits from 171.91 to 196.90 cm; the whole kite does not fit as it stands");
    const FitReport report = fit_report(state, d.design.solver_input());
    EXPECT_EQ(report.A[11], "A12 fits from 156.58 to 181.57 cm; the whole kite does not fit as it "
                            "stands\n56.58 cm too short");
}

// Sizes at which A1's shortest length lies just below a hundredth: that hundredth fits and is
// shown, the one below it does not.
TEST(A1ShortestLength, IsTheClosestHundredthThatFits) {
    struct Case {
        const char* size;
        const char* shown;
        double fits;
        double fails;
    };
    for (const Case& c : {Case{"39.03", "fits from 0.46 cm up", 0.46, 0.45},
                          Case{"51.90", "fits from 0.61 cm up", 0.61, 0.60},
                          Case{"60.41", "fits from 0.71 cm up", 0.71, 0.70},
                          Case{"150.56", "fits from 1.78 cm up", 1.78, 1.77}}) {
        StartedDesign d;
        d.type(FieldId::A, c.size);
        const DesignState& state = d.design.state();
        EXPECT_EQ(range_text(state.ranges.A[0], '.'), c.shown) << c.size;
        auto A1_fits = [&](double length) {
            SolverInput in = d.design.solver_input();
            in.A_std[0] = length;
            const SolverResult r = solve_design(in, state.solution);
            return r.A_placed > 0 && r.A_fits[0];
        };
        EXPECT_TRUE(A1_fits(c.fits)) << c.size;
        EXPECT_FALSE(A1_fits(c.fails)) << c.size;
    }
}

} // namespace
} // namespace dir5
