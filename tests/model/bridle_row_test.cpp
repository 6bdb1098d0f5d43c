// The rows of a solved design: each line's point, anchor and radius, and the cascade's walk.
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "model/bridle_row.h"
#include "tests/model/design_fixture.h"

namespace dir5 {
namespace {

using testing::StartedDesign;

TEST(BridleRowTest, EachLineIsHeldAtItsOwnPointFromItsOwnAnchor) {
    StartedDesign d;
    const ProfileSolution& s = d.design.state().solution;
    // A12 at A point 13, B6 at B point 6, A1 at A point 2.
    EXPECT_NEAR(s.A.canopy_x(11), 145.196, 1e-3);
    EXPECT_NEAR(s.A.canopy_y(11), 92.231, 1e-3);
    EXPECT_NEAR(s.B.canopy_x(5), 121.225, 1e-3);
    EXPECT_NEAR(s.B.canopy_y(5), 63.630, 1e-3);
    EXPECT_EQ(s.A.canopy_x(0), s.A.x[2]);
    EXPECT_EQ(s.B.canopy_y(0), s.B.y[1]);
    // Line A1 holds its point T = 6 beyond its own length; the others at their lengths.
    EXPECT_DOUBLE_EQ(s.A.line_radius(0), 183.33);
    EXPECT_DOUBLE_EQ(s.A.line_radius(1), 184.83);
    EXPECT_DOUBLE_EQ(s.A.line_radius(11), 161.33);
    EXPECT_DOUBLE_EQ(s.B.line_radius(5), 124.08);
    EXPECT_DOUBLE_EQ(s.A.canopy_distance(0), 13.05 / 2);
    EXPECT_DOUBLE_EQ(s.A.canopy_distance(11), 12.5);
    // A11, A12, B5 and B6 brake: they start at the handle point, the others at the origin.
    for (size_t k = 0; k < ARow::lines; ++k) {
        EXPECT_EQ(s.A.braked(k), k >= 10) << "A" << k + 1;
    }
    for (size_t k = 0; k < BRow::lines; ++k) {
        EXPECT_EQ(s.B.braked(k), k >= 4) << "B" << k + 1;
    }
    EXPECT_NEAR(s.A.anchor_x(10, s.handle_x), 48.253, 1e-3);
    EXPECT_NEAR(s.A.anchor_y(10, s.handle_y), -36.725, 1e-3);
    EXPECT_NEAR(s.B.anchor_y(5, s.handle_y), -36.725, 1e-3);
    EXPECT_EQ(s.A.anchor_x(9, s.handle_x), 0);
    EXPECT_EQ(s.B.anchor_y(0, s.handle_y), 0);
}

std::vector<std::pair<size_t, bool>> walk(const auto& row) {
    std::vector<std::pair<size_t, bool>> junctions;
    size_t expected_index = 0;
    row.for_each_junction([&](const RowJunction& j) {
        EXPECT_EQ(j.index, expected_index++);
        EXPECT_EQ(j.x, row.jx[j.index]);
        EXPECT_EQ(j.y, row.jy[j.index]);
        junctions.emplace_back(j.line, j.pair);
    });
    return junctions;
}

TEST(BridleRowTest, TheWalkMeetsEveryJunctionAtItsFirstLine) {
    StartedDesign d;
    // A7 and A9 braked as A11 and A12: A7..A10 alternate and stay single.
    d.design.set_check(Check_brake_A_id(6), 1);
    d.design.set_check(Check_brake_A_id(8), 1);
    d.design.set_check(Check_brake_B_id(4), 0);
    const ProfileSolution& s = d.design.state().solution;
    const std::vector<std::pair<size_t, bool>> A{{0, true},  {2, true},  {4, true},  {6, false},
                                                 {7, false}, {8, false}, {9, false}, {10, true}};
    const std::vector<std::pair<size_t, bool>> B{{0, true}, {2, true}, {4, false}, {5, false}};
    EXPECT_EQ(walk(s.A), A);
    EXPECT_EQ(walk(s.B), B);
}

TEST(BridleRowTest, AWalkBeyondItsRowIsAFailure) {
    BRow row;
    row.jcount = 3;
    row.is_pair = {1, 1, 1};
    EXPECT_NO_THROW(walk(row));
    row.jcount = 4; // a fourth junction would hold a seventh line
    EXPECT_THROW(walk(row), ArithmeticFailure);
    row.jcount = 3;
    row.is_pair = {1, 1, 0, 1};
    row.jcount = 4; // B1+B2, B3+B4, B5, then a pair of B6 and a line that is not there
    EXPECT_THROW(walk(row), ArithmeticFailure);
    row.jcount = 9; // more junctions than the row can hold
    row.is_pair = {};
    EXPECT_THROW(walk(row), ArithmeticFailure);
    row.jcount = -1;
    EXPECT_TRUE(walk(row).empty());
}

} // namespace
} // namespace dir5
