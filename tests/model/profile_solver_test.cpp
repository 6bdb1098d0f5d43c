// The profile solver on the start-up design, red lengths, brake lines and its failure rule.
#include <gtest/gtest.h>

#include "model/profile_solver.h"
#include "tests/model/design_fixture.h"

namespace dir5 {
namespace {

using testing::StartedDesign;

TEST(ProfileSolverTest, StartUpDesign) {
    StartedDesign d;
    const ProfileSolution& s = d.design.state().solution;
    EXPECT_NEAR(s.spread_angle, 0.38876, 1e-5);
    EXPECT_NEAR(s.handle_x, 48.253, 1e-3);
    EXPECT_NEAR(s.handle_y, -36.725, 1e-3);
    EXPECT_NEAR(s.A.x[0], 45.896, 1e-3);
    EXPECT_NEAR(s.A.y[0], 171.288, 1e-3);
    EXPECT_NEAR(s.A.x[13], 145.196, 1e-3);
    EXPECT_NEAR(s.A.y[13], 92.231, 1e-3);
    EXPECT_NEAR(s.B.x[6], 121.225, 1e-3);
    EXPECT_NEAR(s.B.y[6], 63.630, 1e-3);
    EXPECT_EQ(s.B.x[0], s.A.x[0]);
    EXPECT_EQ(s.B.y[0], s.A.y[0]);
    for (int id = static_cast<int>(FieldId::A_length0); id <= static_cast<int>(FieldId::B_length5);
         ++id) {
        EXPECT_EQ(d.design.state().field(static_cast<FieldId>(id)).colour, black) << id;
    }
    EXPECT_TRUE(d.design.state().bridles.handle[0].visible);
}

TEST(ProfileSolverTest, TooShortLineTurnsRedAndHangsBelowItsNeighbour) {
    StartedDesign d;
    d.type(A_length_id(11), "100.00");
    d.design.validate(A_length_id(11));
    const DesignState& state = d.design.state();
    const ProfileSolution& s = state.solution;
    EXPECT_EQ(state.bridles.A_length[11].colour, red);
    EXPECT_NEAR(s.A.x[12], 141.651, 1e-3);
    EXPECT_NEAR(s.A.y[12], 104.218, 1e-3);
    EXPECT_EQ(s.A.x[13], s.A.x[12]);
    EXPECT_FLOAT_EQ(s.A.y[13], static_cast<float>(s.A.y[12] - 12.5));
    for (int i = 0; i < 11; ++i) {
        EXPECT_EQ(state.bridles.A_length[static_cast<size_t>(i)].colour, black) << i;
    }
    // Back to a length that fits: black again.
    d.type(A_length_id(11), "161.33");
    d.design.validate(A_length_id(11));
    EXPECT_EQ(state.bridles.A_length[11].colour, black);
}

TEST(ProfileSolverTest, NoABrakeClearsTheBBrakesInANestedRun) {
    StartedDesign d;
    int clears = d.surface.clears;
    d.design.set_check(Check_brake_A_id(10), 0);
    EXPECT_EQ(d.design.state().bridles.Check_brake_B[5].value, 1);
    d.design.set_check(Check_brake_A_id(11), 0);
    const DesignState& state = d.design.state();
    const ProfileSolution& s = state.solution;
    // The first click's run, then the second click's: the clicks of the B5 and B6 boxes it
    // clears ask for runs of their own, which wait for its end and find nothing new.
    EXPECT_EQ(d.surface.clears, clears + 2);
    for (int j = 0; j < 6; ++j) {
        EXPECT_EQ(state.bridles.Check_brake_B[static_cast<size_t>(j)].value, 0);
        EXPECT_EQ(s.B.brake[static_cast<size_t>(j) + 1], 0);
    }
    EXPECT_EQ(s.handle_distance, 0);
    EXPECT_EQ(s.handle_x, 0);
    EXPECT_EQ(s.handle_y, 0);
    EXPECT_FALSE(state.bridles.handle[0].visible);
    EXPECT_FALSE(state.handle_label.visible);

    // The result is that of one run with all B boxes unchecked.
    DesignState once = state;
    d.design.recompute();
    EXPECT_EQ(d.design.state().solution, once.solution);
}

TEST(ProfileSolverTest, FailureKeepsEarlierValuesNewAndLaterOnesOld) {
    StartedDesign d;
    DesignState before = d.design.state();
    // A typed B6 that has not been solved yet, then a B4 that is not a number: the run fails
    // at B4's read, after the A row's stored lengths and before the B row's.
    DesignState typed = before;
    typed.bridles.A_length[8].text = "185.00";
    typed.bridles.B_length[5].text = "120.00";
    typed.bridles.B_length[3].text = "abc";
    d.design.restore(typed);
    int clears = d.surface.clears;
    d.design.recompute();
    const DesignState& after = d.design.state();
    EXPECT_DOUBLE_EQ(after.bridles.A_std[8], 185.00);
    EXPECT_DOUBLE_EQ(after.bridles.B_std[2], before.bridles.B_std[2]);
    EXPECT_DOUBLE_EQ(after.bridles.B_std[5], before.bridles.B_std[5]);
    EXPECT_EQ(after.solution, before.solution);
    EXPECT_EQ(d.surface.clears, clears);
}

TEST(ProfileSolverTest, FailureInTheMiddleOfTheARow) {
    StartedDesign d;
    DesignState before = d.design.state();
    // A zero A1 length: the law of cosines for A point 1 divides by zero after the handle
    // point and A point 0 are placed, before any other point.
    d.type(A_length_id(0), "0");
    d.design.validate(A_length_id(0));
    const ProfileSolution& s = d.design.state().solution;
    EXPECT_EQ(s.A.x[0], 0);
    EXPECT_EQ(s.A.y[0], 0);
    EXPECT_EQ(s.A.x[2], before.solution.A.x[2]);
    EXPECT_EQ(s.B.x[6], before.solution.B.x[6]);
    EXPECT_EQ(s.A.jx, before.solution.A.jx);
}

} // namespace
} // namespace dir5
