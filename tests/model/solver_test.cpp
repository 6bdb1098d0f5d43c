// The solver kernel on numbers alone: small designs typed in as values, without the window's
// controls, and where each kind of failure ends a run.
#include <gtest/gtest.h>

#include "model/solver.h"
#include "tests/model/design_fixture.h"

namespace dir5 {
namespace {

// The start-up design as the solver reads it: A = 150, brakes on A11, A12, B5 and B6.
SolverInput start_up() {
    SolverInput in;
    in.A_std = {177.33, 184.83, 184.68, 184.53, 184.44, 184.40,
                184.38, 183.53, 181.23, 178.23, 169.08, 161.33};
    in.B_std = {176.36, 172.58, 166.83, 158.36, 143.58, 124.08};
    in.brake_A[10] = in.brake_A[11] = true;
    in.brake_B[4] = in.brake_B[5] = true;
    in.T = 6;
    in.H = 13.05;
    in.A_A = 12.5;
    in.N = 5.4;
    in.B_B = 25;
    in.handle = 25;
    in.A_pri = 97.83;
    in.B_pri = 97.83;
    return in;
}

// A previous run whose every value is a marker, so that what a run leaves alone shows.
ProfileSolution marked() {
    ProfileSolution s;
    s.A.seg.fill(-1);
    s.A.x.fill(-1);
    s.B.x.fill(-1);
    s.A.sec.fill(-1);
    s.B.sec.fill(-1);
    s.A.jcount = s.B.jcount = -1;
    s.spread_angle = s.brake_chord = s.handle_distance = s.handle_x = s.handle_y = -1;
    return s;
}

TEST(SolverKernelTest, SolvesTheStartUpDesignFromItsNumbers) {
    SolverResult r = solve_design(start_up(), marked());
    ASSERT_TRUE(r.completed());
    const ProfileSolution& s = r.solution;
    EXPECT_NEAR(s.spread_angle, 0.38876, 1e-5);
    EXPECT_NEAR(s.handle_x, 48.253, 1e-3);
    EXPECT_NEAR(s.handle_y, -36.725, 1e-3);
    EXPECT_NEAR(s.A.x[13], 145.196, 1e-3);
    EXPECT_NEAR(s.A.y[13], 92.231, 1e-3);
    EXPECT_NEAR(s.B.x[6], 121.225, 1e-3);
    EXPECT_EQ(r.A_placed, 12);
    EXPECT_EQ(r.B_placed, 6);
    for (bool fits : r.A_fits) {
        EXPECT_TRUE(fits);
    }
    EXPECT_EQ(r.handle_shown, std::optional<bool>(true));
    EXPECT_FALSE(r.B_brakes_cleared);
    EXPECT_EQ(s.A.jcount, 6);
    EXPECT_EQ(s.B.jcount, 3);
}

TEST(SolverKernelTest, ALineThatMissesDoesNotFitAndTheOthersDo) {
    SolverInput in = start_up();
    in.A_std[11] = 100;
    in.B_std[0] = 300;
    SolverResult r = solve_design(in, marked());
    ASSERT_TRUE(r.profiles_solved());
    for (size_t k = 0; k < 12; ++k) {
        EXPECT_EQ(r.A_fits[k], k != 11) << "A" << k + 1;
    }
    for (size_t k = 0; k < 6; ++k) {
        EXPECT_EQ(r.B_fits[k], k != 0) << "B" << k + 1;
    }
    // The point of the short line hangs straight below its neighbour.
    EXPECT_EQ(r.solution.A.x[13], r.solution.A.x[12]);
    EXPECT_FLOAT_EQ(r.solution.A.y[13], static_cast<float>(r.solution.A.y[12] - 12.5));
}

TEST(SolverKernelTest, WithoutAnABrakeTheBRowHasNoneEither) {
    SolverInput in = start_up();
    in.brake_A = {};
    SolverResult r = solve_design(in, marked());
    ASSERT_TRUE(r.completed());
    EXPECT_TRUE(r.B_brakes_cleared);
    EXPECT_EQ(r.handle_shown, std::optional<bool>(false));
    EXPECT_EQ(r.solution.handle_x, 0);
    EXPECT_EQ(r.solution.handle_y, 0);
    for (size_t j = 0; j <= 6; ++j) {
        EXPECT_EQ(r.solution.B.brake[j], 0) << j;
    }
}

// Where a failure ends the run, and that what came before it is new and what comes after it
// keeps the previous run's value.
TEST(SolverKernelTest, AFailureEndsTheRunWhereItOccurs) {
    struct Case {
        const char* name;
        void (*spoil)(SolverInput&);
        SolverStep reached;
        bool canopy_new; // the canopy distances were written
        bool spread_new; // the spread angle was written
        bool handle_new; // the handle point was placed
        bool B_cascade_new;
    };
    const Case cases[] = {
        {"no T", [](SolverInput& in) { in.T.reset(); }, SolverStep::radii, false, false, false,
         false},
        {"no B-B", [](SolverInput& in) { in.B_B.reset(); }, SolverStep::canopy_distances, false,
         false, false, false},
        {"A4 of 0 under brakes", [](SolverInput& in) { in.A_std[3] = 0; }, SolverStep::spread, true,
         false, false, false},
        {"no handle", [](SolverInput& in) { in.handle.reset(); }, SolverStep::handle, true, true,
         false, false},
        {"no A primary", [](SolverInput& in) { in.A_pri.reset(); }, SolverStep::A_cascade, true,
         true, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SolverInput in = start_up();
        c.spoil(in);
        const ProfileSolution before = marked();
        SolverResult r = solve_design(in, before);
        EXPECT_EQ(r.reached, c.reached);
        const ProfileSolution& s = r.solution;
        EXPECT_EQ(s.A.seg[13] != before.A.seg[13], c.canopy_new);
        EXPECT_EQ(s.spread_angle != before.spread_angle, c.spread_new);
        EXPECT_EQ(s.handle_x != before.handle_x, c.handle_new);
        EXPECT_EQ(r.handle_shown.has_value(), c.handle_new);
        EXPECT_EQ(s.B.jcount == 3, c.B_cascade_new);
        EXPECT_EQ(s.A.sec[11], before.A.sec[11]);
        EXPECT_EQ(r.A_placed, c.handle_new ? 12 : 0);
    }
}

// The design's recompute applies exactly what the kernel finds from the design's numbers.
TEST(SolverKernelTest, TheDesignShowsWhatTheKernelFinds) {
    testing::StartedDesign d;
    d.type(A_length_id(11), "100.00");
    d.design.validate(A_length_id(11));
    d.design.select_bridling(1);
    d.design.paint();
    const DesignState& state = d.design.state();
    SolverResult r = solve_design(d.design.solver_input(), ProfileSolution{});
    ASSERT_TRUE(r.profiles_solved());
    EXPECT_EQ(r.solution.A.x, state.solution.A.x);
    EXPECT_EQ(r.solution.B.y, state.solution.B.y);
    EXPECT_EQ(r.solution.handle_y, state.solution.handle_y);
    for (size_t k = 0; k < 12; ++k) {
        EXPECT_EQ(state.bridles.A_length[k].colour, r.A_fits[k] ? black : red) << k;
    }
}

} // namespace
} // namespace dir5
