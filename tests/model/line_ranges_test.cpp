// What each line fits, checked against the real solver: a length just inside each bound of a
// line's range is black, just outside it is red; and the limits of the cascade's primaries.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "model/line_ranges.h"
#include "tests/model/design_fixture.h"

namespace dir5 {
namespace {

using testing::StartedDesign;

struct RangeCase {
    const char* name;
    std::function<void(StartedDesign&)> setup;
};

std::string two_decimals(double value) {
    return Decimal::from_double(value).format(DecimalFormat::two_decimals, '.');
}

class LineRangeTest : public ::testing::TestWithParam<RangeCase> {};

TEST_P(LineRangeTest, ALengthJustInsideEachBoundFitsAndJustOutsideItDoesNot) {
    StartedDesign d;
    GetParam().setup(d);
    const DesignState& state = d.design.state();
    const LineRanges ranges = state.ranges;
    int bounds_checked = 0;
    for (int k = 0; k < 18; ++k) {
        const bool a_row = k < 12;
        const FieldId field = a_row ? A_length_id(k) : B_length_id(k - 12);
        const LineRange& range =
            a_row ? ranges.A[static_cast<size_t>(k)] : ranges.B[static_cast<size_t>(k - 12)];
        const std::string name = (a_row ? "A" : "B") + std::to_string(a_row ? k + 1 : k - 11);
        ASSERT_TRUE(range.exists) << name;
        const std::string original = d.text(field);
        auto colour_at = [&](double length) {
            d.type(field, two_decimals(length));
            d.design.validate(field);
            return state.field(field).colour;
        };
        auto placed_at = [&](double length) {
            SolverInput in = d.design.solver_input();
            (a_row ? in.A_std[static_cast<size_t>(k)] : in.B_std[static_cast<size_t>(k - 12)]) =
                std::stod(two_decimals(length));
            SolverResult r = solve_design(in, state.solution);
            return a_row ? r.A_placed > k : r.B_placed > k - 12;
        };
        if (range.from > 0.01) {
            EXPECT_TRUE(placed_at(range.from + 0.01)) << name << " from " << range.from;
            EXPECT_EQ(colour_at(range.from + 0.01), black) << name << " from " << range.from;
            if (k == 0 && !placed_at(range.from - 0.01)) {
                // Below its shortest length A1 leaves no triangle for the centre of the
                // canopy: the run ends there, which is no fit either.
            } else {
                EXPECT_EQ(colour_at(range.from - 0.01), red) << name << " from " << range.from;
            }
            ++bounds_checked;
        }
        if (range.bounded()) {
            EXPECT_EQ(colour_at(range.to - 0.01), black) << name << " to " << range.to;
            EXPECT_EQ(colour_at(range.to + 0.01), red) << name << " to " << range.to;
            ++bounds_checked;
        } else {
            EXPECT_EQ(k, 0) << name << " fits however long it grows";
            EXPECT_EQ(colour_at(9999), black) << name;
        }
        d.type(field, original);
        d.design.validate(field);
        EXPECT_EQ(d.design.state().ranges, ranges) << name << " put back";
    }
    EXPECT_GE(bounds_checked, 30);
}

INSTANTIATE_TEST_SUITE_P(
    Designs, LineRangeTest,
    ::testing::Values(
        RangeCase{"start_up", [](StartedDesign&) {}},
        RangeCase{"size_300", [](StartedDesign& d) { d.type(FieldId::A, "300.00"); }},
        RangeCase{"size_60", [](StartedDesign& d) { d.type(FieldId::A, "60.00"); }},
        RangeCase{"no_brake",
                  [](StartedDesign& d) {
                      d.design.set_check(Check_brake_A_id(10), 0);
                      d.design.set_check(Check_brake_A_id(11), 0);
                  }},
        RangeCase{"every_user_brake",
                  [](StartedDesign& d) {
                      for (int i = 6; i < 12; ++i) {
                          d.design.set_check(Check_brake_A_id(i), 1);
                      }
                      d.design.set_check(Check_brake_B_id(4), 0);
                  }},
        // A braked line before A5 moves with the handle, and so with the length of A4.
        RangeCase{"A2_and_A4_braked",
                  [](StartedDesign& d) {
                      d.design.set_check(Check_brake_A_id(1), 1);
                      d.design.set_check(Check_brake_A_id(3), 1);
                  }},
        RangeCase{"two_lines_red",
                  [](StartedDesign& d) {
                      d.type(A_length_id(11), "100.00");
                      d.design.validate(A_length_id(11));
                      d.type(B_length_id(2), "200.00");
                      d.design.validate(B_length_id(2));
                  }}),
    [](const ::testing::TestParamInfo<RangeCase>& info) { return std::string(info.param.name); });

TEST(LineRangeTest, TooShortAndTooLongAreRoundedUpToALengthThatFits) {
    LineRange range{61.3347, 85.2051, true};
    EXPECT_DOUBLE_EQ(distance_to_fit(range, 0), 61.34);
    EXPECT_DOUBLE_EQ(distance_to_fit(range, 70), 0);
    EXPECT_DOUBLE_EQ(distance_to_fit(range, 90), -4.8);
    EXPECT_DOUBLE_EQ(round_up_hundredth(61.3347), 61.34);
    EXPECT_DOUBLE_EQ(round_down_hundredth(85.2051), 85.2);
}

// A primary so long that the secondaries come out shorter than a builder can tie.
TEST(CascadeCheckTest, APrimaryTooLongNamesThePairsAndTheRangeThatWorks) {
    StartedDesign d;
    d.design.select_bridling(1);
    d.design.paint();
    CascadeCheck fine = check_cascade(d.design.solver_input(), d.design.state().solution, 5);
    EXPECT_TRUE(fine.problems.empty());
    ASSERT_TRUE(fine.A.exists);
    ASSERT_TRUE(fine.B.exists);
    EXPECT_GT(fine.A.to, 97.83);

    d.type(FieldId::A_pri, "190.00");
    CascadeCheck check = check_cascade(d.design.solver_input(), d.design.state().solution, 5);
    ASSERT_FALSE(check.problems.empty());
    EXPECT_EQ(check.A.to, fine.A.to) << "the range does not depend on the primary";
    for (const CascadeProblem& p : check.problems) {
        EXPECT_EQ(p.row, 'A');
        for (const ShortSecondary& s : p.short_secondaries) {
            EXPECT_LT(s.length, 5);
        }
    }
    // Just inside the range every secondary is long enough; just beyond it one is not.
    for (double primary : {fine.A.to - 0.01, fine.A.to + 0.01}) {
        d.type(FieldId::A_pri, two_decimals(primary));
        CascadeCheck at = check_cascade(d.design.solver_input(), d.design.state().solution, 5);
        bool any_A = false;
        for (const CascadeProblem& p : at.problems) {
            any_A = any_A || p.row == 'A';
        }
        EXPECT_EQ(any_A, primary > fine.A.to) << primary;
    }
}

// The ranges are worked out when the design is read. Read once at the end of a series of
// changes (one put back whole because it could not be derived, one that stops the run before
// the profiles) they are the same as read after every step: those of the last run that
// solved the profiles.
TEST(LineRangesOfTheLastRun, AreTheSameReadAtTheEndAsAfterEveryStep) {
    auto ranges_after_steps = [](bool read_each_step) {
        StartedDesign d;
        auto step = [&](const std::function<void()>& change) {
            change();
            if (read_each_step) {
                (void)d.design.state();
            }
        };
        step([&] { d.type(FieldId::A, "200.00"); });
        step([&] { d.type(A_length_id(2), "170.00"); });
        step([&] { d.design.set_check(Check_brake_A_id(9), 0); });
        step([&] { EXPECT_FALSE(d.design.set_text(FieldId::A, "9000000000.00")); });
        step([&] {
            d.type(B_length_id(3), ".");
            d.design.paint();
        });
        return static_cast<const LineRanges&>(d.design.state().ranges);
    };
    const LineRanges read_at_end = ranges_after_steps(false);
    EXPECT_TRUE(read_at_end == ranges_after_steps(true));
    StartedDesign start_up;
    EXPECT_FALSE(read_at_end == static_cast<const LineRanges&>(start_up.design.state().ranges));
}

// Two designs alike in every control and solution, whose ranges follow from different runs
// (the second as if line A11 were 170.00 long), are two designs; two copies of one design
// are one, whether the ranges of either have been worked out or not.
TEST(LineRangesOfTheLastRun, TellDesignsApartWithoutBeingWorkedOut) {
    StartedDesign d;
    const DesignState read = d.design.state();
    DesignState unread = read;
    DesignState other = read;
    SolverInput short_A11 = d.design.solver_input();
    short_A11.A_std[10] = 170;
    unread.ranges.due(d.design.solver_input(),
                      solve_design(d.design.solver_input(), read.solution));
    other.ranges.due(short_A11, solve_design(short_A11, read.solution));
    EXPECT_TRUE(read == unread);
    EXPECT_TRUE(same_design(read, unread));
    EXPECT_FALSE(read == other);
    EXPECT_FALSE(same_design(read, other));

    // Worked out, the ranges are those of their runs: a shorter A11 moves the point before
    // A12's, and with it A12's range, not its own.
    DesignState settled = unread;
    settled.ranges.settle();
    other.ranges.settle();
    EXPECT_TRUE(settled == unread);
    EXPECT_TRUE(settled == read);
    EXPECT_TRUE(static_cast<const LineRanges&>(settled.ranges) ==
                static_cast<const LineRanges&>(read.ranges));
    EXPECT_FALSE(other.ranges.A[11] == read.ranges.A[11]);
    EXPECT_TRUE(other.ranges.A[10] == read.ranges.A[10]);
}

// A braked A4 on a big kite (A = 10 km) is bounded from its own length up, not from a fixed
// longest length below it: a length that fits lies within its range.
TEST(LineRangesOfBigKites, ABrakedA4ThatFitsLiesWithinItsRange) {
    StartedDesign d;
    d.type(FieldId::A, "1000000.00");
    d.design.set_check(Check_brake_A_id(3), 1);
    const DesignState& state = d.design.state();
    ASSERT_EQ(state.bridles.A_length[3].colour, black);
    const LineRange& A4 = state.ranges.A[3];
    EXPECT_TRUE(A4.contains(state.bridles.A_std[3])) << A4.from << " to " << A4.to;
    EXPECT_LT(A4.from, A4.to);
}

} // namespace
} // namespace dir5
