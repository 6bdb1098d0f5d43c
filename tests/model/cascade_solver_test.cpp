// The cascade pass: junction pairing, secondary lengths and their display.
#include <gtest/gtest.h>

#include <cmath>

#include "model/cascade_solver.h"
#include "tests/model/design_fixture.h"

namespace dir5 {
namespace {

using testing::StartedDesign;

double distance(double x1, double y1, double x2, double y2) {
    return std::sqrt((x1 - x2) * (x1 - x2) + (y1 - y2) * (y1 - y2));
}

TEST(CascadeTest, StartUpBrakesGiveSixAPairsAndThreeBPairs) {
    StartedDesign d;
    const DesignState& before = d.design.state();
    std::string a4 = d.text(A_length_id(3));
    const ProfileSolution& s = before.solution;
    EXPECT_EQ(s.A.jcount, 6);
    EXPECT_EQ(s.B.jcount, 3);
    for (int c = 0; c < 6; ++c) {
        EXPECT_EQ(s.A.is_pair[static_cast<size_t>(c)], 1);
    }
    // Standard bridling: the pass runs but shows nothing.
    EXPECT_EQ(d.text(A_length_id(3)), "184.53");

    // Every secondary reaches its point from its junction, and primary plus secondary is never
    // shorter than the full line.
    const BridleSet& b = before.bridles;
    for (size_t c = 0; c < 6; ++c) {
        for (size_t k = 0; k < 2; ++k) {
            size_t i = 2 + 2 * c + k;
            double ax = s.A.brake[i] * s.handle_x + s.A.jx[c];
            double ay = s.A.brake[i] * s.handle_y + s.A.jy[c];
            EXPECT_NEAR(s.A.sec[i - 2], distance(ax, ay, s.A.x[i], s.A.y[i]), 1e-9);
            double full = i == 2 ? b.A_std[0] + 6.0 : b.A_std[i - 2];
            EXPECT_GE(97.83 + s.A.sec[i - 2], full - 1e-3) << i;
        }
    }
}

TEST(CascadeTest, CascadeBridlingShowsTheSecondaries) {
    StartedDesign d;
    d.design.select_bridling(1);
    d.design.paint();
    const ProfileSolution& s = d.design.state().solution;
    Decimal a1 = Decimal::from_double(s.A.sec[0]) - Decimal::from_int(6);
    EXPECT_EQ(d.text(A_length_id(0)), a1.format(DecimalFormat::two_decimals, '.'));
    EXPECT_EQ(d.text(A_length_id(0)), d.design.format(cascade_A1_length(d.design.state())));
    for (size_t k = 1; k < 12; ++k) {
        EXPECT_EQ(d.text(A_length_id(static_cast<int>(k))),
                  Decimal::from_double(s.A.sec[k]).format(DecimalFormat::two_decimals, '.'));
    }
    for (size_t k = 0; k < 6; ++k) {
        EXPECT_EQ(d.text(B_length_id(static_cast<int>(k))),
                  Decimal::from_double(s.B.sec[k]).format(DecimalFormat::two_decimals, '.'));
    }
    // The profile is solved from the kept standard lengths, not from the secondaries shown.
    DesignState shown = d.design.state();
    d.type(FieldId::handle0, "25.00");
    d.type(FieldId::A_pri, "90");
    EXPECT_EQ(d.design.state().solution.A.x, shown.solution.A.x);
    EXPECT_NE(d.design.state().solution.A.sec, shown.solution.A.sec);
}

TEST(CascadeTest, AlternatingBrakesMakeSingleJunctions) {
    StartedDesign d;
    // A7 and A9 braked, A8 not, as A11 and A12 still are: points 8, 9, 10 alternate.
    d.design.set_check(Check_brake_A_id(6), 1);
    d.design.set_check(Check_brake_A_id(8), 1);
    const ProfileSolution& s = d.design.state().solution;
    const BridleSet& b = d.design.state().bridles;
    // Points 2+3, 4+5, 6+7 pair; 8, 9, 10, 11 stay single; 12+13 pair (the last two).
    ASSERT_EQ(s.A.jcount, 8);
    std::array<int16_t, 8> expected{1, 1, 1, 0, 0, 0, 0, 1};
    for (size_t c = 0; c < 8; ++c) {
        EXPECT_EQ(s.A.is_pair[c], expected[c]) << c;
    }
    for (size_t i = 8; i <= 11; ++i) {
        EXPECT_DOUBLE_EQ(s.A.sec[i - 2], b.A_std[i - 2] - 97.83);
    }
    EXPECT_EQ(s.A.brake[14], 14);
    EXPECT_EQ(s.B.brake[7], 7);
}

TEST(CascadeTest, LastPointPairsOnlyWithTheOneBeforeIt) {
    StartedDesign d;
    d.design.set_check(Check_brake_B_id(4), 0);
    const ProfileSolution& s = d.design.state().solution;
    // B1+B2, B3+B4 pair, B5 (free) and B6 (brake) stay single: B6 never meets the sentinel.
    ASSERT_EQ(s.B.jcount, 4);
    EXPECT_EQ(s.B.is_pair[2], 0);
    EXPECT_EQ(s.B.is_pair[3], 0);
    EXPECT_FLOAT_EQ(s.B.jx[3], s.B.x[6]);
}

} // namespace
} // namespace dir5
