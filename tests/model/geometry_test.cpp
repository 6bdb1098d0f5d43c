// The circle intersection and the arc cosine, with their failures.
#include "model/geometry.h"

#include <gtest/gtest.h>

#include "model/arithmetic_failure.h"

namespace dir5 {
namespace {

// Arguments are x, y and radius of each circle. The first pair meets at x = 4.8412 and x =
// -4.8412, both at y = 8.75; the one with the larger x is wanted.
TEST(GeometryTest, IntersectCirclesTakesThePointTowardTheTip) {
    CircleIntersection p = intersect_circles(0, 10, 5, 0, 0, 10);
    EXPECT_TRUE(p.ok);
    EXPECT_NEAR(p.x, 4.8412, 1e-4);
    EXPECT_NEAR(p.y, 8.75, 1e-9);

    CircleIntersection q = intersect_circles(3, 4, 5, 10, -2, 6);
    EXPECT_TRUE(q.ok);
    EXPECT_NEAR(q.x, 7.98791, 1e-5);
    EXPECT_NEAR(q.y, 3.65257, 1e-5);
}

// The centres are 10 apart and the radii add up to 6. The fallback is the first centre lowered by
// its radius: 10 - 1 = 9.
TEST(GeometryTest, CirclesApartFallBackBelowTheFirstCentre) {
    CircleIntersection p = intersect_circles(0, 10, 1, 0, 0, 5);
    EXPECT_FALSE(p.ok);
    EXPECT_EQ(p.x, 0);
    EXPECT_EQ(p.y, 9);
}

// These circles do meet, at x = 4, so equal heights alone cause the throw.
TEST(GeometryTest, CentresAtTheSameHeightFail) {
    EXPECT_THROW(intersect_circles(0, 0, 5, 8, 0, 5), ArithmeticFailure);
}

// Negative input must give an angle beyond a right angle, not a negative one. The ends 1 and -1
// throw too, unlike `std::acos`, which returns 0 and pi there.
TEST(GeometryTest, ArcCosine) {
    EXPECT_NEAR(arc_cosine(0.5), 1.0471976, 1e-7);
    EXPECT_NEAR(arc_cosine(-0.5), 2.0943951, 1e-7);
    EXPECT_NEAR(arc_cosine(0), 3.1415926535 / 2, 1e-9);
    EXPECT_THROW(arc_cosine(1), ArithmeticFailure);
    EXPECT_THROW(arc_cosine(-1), ArithmeticFailure);
    EXPECT_THROW(arc_cosine(1.5), ArithmeticFailure);
}

} // namespace
} // namespace dir5
