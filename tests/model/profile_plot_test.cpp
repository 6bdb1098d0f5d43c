// The plot's extents and what it draws in each mode and with each toggle.
#include <gtest/gtest.h>

#include "model/profile_plot.h"
#include "tests/model/design_fixture.h"

namespace dir5 {
namespace {

using testing::StartedDesign;

TEST(ProfilePlotTest, StartUpDrawsTheAProfileAndItsLines) {
    StartedDesign d;
    PlotExtents e = plot_extents(d.design.state());
    EXPECT_NEAR(e.lo, -36.725, 1e-3);
    EXPECT_NEAR(e.hi, 177.109, 1e-3);
    const auto& c = d.surface.corners;
    EXPECT_NEAR(c.x1, -7.128, 1e-3);
    EXPECT_NEAR(c.y1, 184.236, 1e-3);
    EXPECT_NEAR(c.x2, 206.706, 1e-3);
    EXPECT_NEAR(c.y2, -43.853, 1e-3);
    EXPECT_EQ(d.surface.count(A_profile_colour), 13u);
    EXPECT_EQ(d.surface.count(A_line_colour), 12u);
    EXPECT_EQ(d.surface.lines.size(), 25u);
    EXPECT_EQ(d.surface.lines.front().width, 2);
    EXPECT_EQ(d.surface.lines.back().width, 1);
    EXPECT_TRUE(d.surface.legend_visible[0]);
    EXPECT_EQ(d.surface.legend_colour[0], A_profile_colour);
    EXPECT_FALSE(d.surface.legend_visible[1]);
    // The brake lines A11 and A12 start at the handle point, the others at the origin.
    const testing::RecordedLine& a12 = d.surface.lines[24];
    EXPECT_FLOAT_EQ(a12.x1, static_cast<float>(d.design.state().solution.handle_x));
    EXPECT_EQ(d.surface.lines[13].x1, 0);
}

// Every B line far too short: each B point hangs straight below the one before, so B6 alone
// sets the low extent of the B profile shown on its own.
TEST(ProfilePlotTest, TheExtentsHoldTheLastBPoint) {
    StartedDesign d;
    d.design.set_check(CheckId::Check_show_B, 1);
    d.design.set_check(CheckId::Check_show_A, 0);
    d.design.set_check(CheckId::show_lines, 0);
    for (int j = 0; j < 6; ++j) {
        d.type(B_length_id(j), "1.00");
    }
    d.design.click_plot();
    const ProfileSolution& s = d.design.state().solution;
    ASSERT_LT(s.B.y[6], s.B.y[5]);
    EXPECT_FLOAT_EQ(plot_extents(d.design.state()).lo, s.B.y[6]);
}

TEST(ProfilePlotTest, RedrawShowsTheSolutionAsItStandsWithoutSolving) {
    StartedDesign d;
    const DesignState before = d.design.state();
    const std::vector<testing::RecordedLine> drawn = d.surface.lines;
    d.type(FieldId::A, "300.00");
    // Typed while the focus is still in the field: no recompute has taken it up yet.
    d.type(A_length_id(0), "250.00");
    const DesignState typed = d.design.state();
    d.design.redraw();
    EXPECT_EQ(d.design.state(), typed);
    EXPECT_NE(d.surface.lines, drawn);

    d.design.restore(before);
    d.design.redraw();
    EXPECT_EQ(d.design.state(), before);
    EXPECT_EQ(d.surface.lines, drawn);
}

TEST(ProfilePlotTest, TogglesChooseWhatIsDrawn) {
    StartedDesign d;
    d.design.set_check(CheckId::Check_show_B, 1);
    EXPECT_EQ(d.surface.count(B_profile_colour), 6u);
    EXPECT_EQ(d.surface.count(B_line_colour), 6u);
    EXPECT_TRUE(d.surface.legend_visible[1]);

    d.design.set_check(CheckId::show_lines, 0);
    EXPECT_EQ(d.surface.count(A_line_colour) + d.surface.count(B_line_colour), 0u);
    PlotExtents e = plot_extents(d.design.state());
    EXPECT_GT(e.lo, 0); // the handle point no longer counts

    d.design.set_check(CheckId::Check_show_A, 0);
    d.design.set_check(CheckId::Check_show_B, 0);
    EXPECT_TRUE(d.surface.lines.empty());
    EXPECT_FALSE(d.surface.legend_visible[0]);
    EXPECT_FALSE(d.surface.legend_visible[1]);
    e = plot_extents(d.design.state());
    EXPECT_EQ(e.lo, 10000000);
    EXPECT_EQ(e.hi, -10000000);
}

TEST(ProfilePlotTest, CascadeDrawsPrimaryAndTwoSecondariesPerPair) {
    StartedDesign d;
    d.design.select_bridling(1);
    d.design.click_plot();
    EXPECT_EQ(d.surface.count(A_line_colour), 18u);
    d.design.set_check(CheckId::Check_show_B, 1);
    EXPECT_EQ(d.surface.count(B_line_colour), 9u);
}

// A7 and A9 braked as A11 and A12: A7 to A10 stay single in the cascade, each one line from
// its own anchor to its own point, between the pairs' three lines each.
TEST(ProfilePlotTest, CascadeDrawsASingleLineFromItsAnchorToItsPoint) {
    StartedDesign d;
    d.design.set_check(Check_brake_A_id(6), 1);
    d.design.set_check(Check_brake_A_id(8), 1);
    d.design.select_bridling(1);
    d.design.click_plot();
    const ProfileSolution& s = d.design.state().solution;
    ASSERT_EQ(d.surface.count(A_line_colour), 16u);
    // After the 13 profile segments: three pairs (9 lines), then A7, A8, A9, A10.
    const testing::RecordedLine& A7 = d.surface.lines[13 + 9];
    const testing::RecordedLine& A8 = d.surface.lines[13 + 10];
    EXPECT_FLOAT_EQ(A7.x1, static_cast<float>(s.handle_x));
    EXPECT_FLOAT_EQ(A7.y1, static_cast<float>(s.handle_y));
    EXPECT_EQ(A7.x2, s.A.x[8]);
    EXPECT_EQ(A7.y2, s.A.y[8]);
    EXPECT_EQ(A8.x1, 0);
    EXPECT_EQ(A8.y1, 0);
    EXPECT_EQ(A8.x2, s.A.x[9]);
    EXPECT_EQ(A8.y2, s.A.y[9]);
    // The last pair, A11+A12, from the handle point: the primary, then A11's and A12's
    // secondaries from the junction.
    const testing::RecordedLine& primary = d.surface.lines[13 + 13];
    const testing::RecordedLine& A12 = d.surface.lines[13 + 15];
    EXPECT_FLOAT_EQ(primary.x1, static_cast<float>(s.handle_x));
    EXPECT_EQ(primary.x2, A12.x1);
    EXPECT_EQ(primary.y2, A12.y1);
    EXPECT_EQ(A12.x2, s.A.x[13]);
    EXPECT_EQ(A12.y2, s.A.y[13]);
}

TEST(ProfilePlotTest, NothingShownLeavesAClearedBox) {
    StartedDesign d;
    d.design.set_check(Check_brake_A_id(10), 0);
    d.design.set_check(Check_brake_A_id(11), 0);
    d.design.set_check(CheckId::Check_show_A, 0);
    EXPECT_TRUE(d.surface.lines.empty());
    EXPECT_FALSE(d.surface.legend_visible[0]);
    EXPECT_FALSE(d.surface.legend_visible[1]);
}

TEST(ProfilePlotTest, FailureInTheCascadePassKeepsThePreviousDrawing) {
    StartedDesign d;
    size_t drawn = d.surface.lines.size();
    int clears = d.surface.clears;
    // A12 far too short: its fallback point hangs far out, the cascade's arc cosine fails.
    d.type(A_length_id(11), "1.00");
    d.design.validate(A_length_id(11));
    EXPECT_EQ(d.design.state().bridles.A_length[11].colour, red);
    EXPECT_EQ(d.surface.clears, clears);
    EXPECT_EQ(d.surface.lines.size(), drawn);
}

} // namespace
} // namespace dir5
