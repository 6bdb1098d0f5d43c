// The cut line around a draw outline: offset edges, mitred corners, sharp corners clipped.
#include "pattern/outline_offset.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace dir5 {
namespace {

struct OffsetCase {
    std::string name;
    std::vector<PatternPoint> outline;
    std::vector<double> allowance;
    std::vector<PatternPoint> expected;
};

class OutlineOffset : public ::testing::TestWithParam<OffsetCase> {};

TEST_P(OutlineOffset, PutsEveryCornerWhereTheOffsetEdgesMeet) {
    const OffsetCase& c = GetParam();
    const std::vector<PatternPoint> cut = offset_outline(c.outline, c.allowance);
    ASSERT_EQ(cut.size(), c.expected.size());
    for (size_t i = 0; i < cut.size(); ++i) {
        EXPECT_NEAR(cut[i].x, c.expected[i].x, 1e-9) << "point " << i;
        EXPECT_NEAR(cut[i].y, c.expected[i].y, 1e-9) << "point " << i;
    }
}

const std::vector<PatternPoint> square{{0, 0}, {100, 0}, {100, 100}, {0, 100}};
const std::vector<PatternPoint> right_triangle{{0, 0}, {100, 0}, {0, 100}};

INSTANTIATE_TEST_SUITE_P(
    Cases, OutlineOffset,
    ::testing::Values(
        OffsetCase{"no_allowance_keeps_the_outline", square, {0, 0, 0, 0}, square},
        OffsetCase{"square_corners_mitre",
                   square,
                   {10, 10, 10, 10},
                   {{-10, -10}, {110, -10}, {110, 110}, {-10, 110}}},
        // A hem of 15 along the tail, seams of 10 up the sides.
        OffsetCase{"different_allowances_meet_at_their_mitre",
                   square,
                   {15, 10, 15, 10},
                   {{-10, -15}, {110, -15}, {110, 115}, {-10, 115}}},
        // The 45 degree corners would mitre 26.13 out: cut square to the bisector at 20.
        OffsetCase{"sharp_corners_are_clipped_at_twice_the_allowance",
                   right_triangle,
                   {10, 10, 10},
                   {{-10, -10},
                    {117.50570838211692, -10},
                    {119.44947291833455, -5.307337294603583},
                    {-5.307337294603583, 119.44947291833455},
                    {-10, 117.50570838211692}}},
        // Only the seam edge moves; the corners where it meets an edge of no allowance slide
        // along that edge's line.
        OffsetCase{
            "one_edge_alone", square, {0, 10, 0, 0}, {{0, 0}, {110, 0}, {110, 100}, {0, 100}}}),
    [](const ::testing::TestParamInfo<OffsetCase>& info) { return info.param.name; });

TEST(OutlineOffsetFailure, AnEdgeOfNoLengthIsAFailure) {
    EXPECT_ANY_THROW(offset_outline({{0, 0}, {0, 0}, {10, 10}}, {1, 1, 1}));
}

} // namespace
} // namespace dir5
