// The canopy body values, the wing stations and the top wing of the scene.
#include "scene/wing_geometry.h"

#include <gtest/gtest.h>

#include <cmath>

#include "model/design.h"
#include "scene/canopy_body.h"
#include "scene/line_points.h"
#include "scene/scene_dimensions.h"

namespace dir5 {
namespace {

struct Started {
    explicit Started(const char* A = nullptr) : design(surface, '.') {
        design.load();
        if (A != nullptr) {
            design.set_text(FieldId::A, A);
        }
    }
    WingStations stations() const {
        return build_wing_stations(read_scene_dimensions(design.state()), design.state().solution);
    }
    NullSurface surface;
    Design design;
};

double distance(double x1, double y1, double x2, double y2) {
    return std::hypot(x1 - x2, y1 - y2);
}
double distance(const ScenePoint& p, const ScenePoint& q) {
    return std::sqrt((p.x - q.x) * (p.x - q.x) + (p.y - q.y) * (p.y - q.y) +
                     (p.z - q.z) * (p.z - q.z));
}

// In cascade bridling a single line is drawn from its own anchor to its own point, between
// the pairs' primaries and secondaries: A7 and A9 braked as A11 and A12 leave A7..A10 single,
// B5 unbraked leaves B5 and B6 single.
TEST(LinePointsTest, ASingleLineOfTheCascadeRunsFromItsAnchorToItsPoint) {
    Started d;
    d.design.set_check(Check_brake_A_id(6), 1);
    d.design.set_check(Check_brake_A_id(8), 1);
    d.design.set_check(Check_brake_B_id(4), 0);
    d.design.select_bridling(1);
    d.design.click_plot();
    const ProfileSolution& p = d.design.state().solution;
    const float hy = static_cast<float>(p.handle_y / 100);
    const float hz = static_cast<float>(p.handle_x / -100);
    LinePoints A = main_line_points(d.design.state(), 6, +1);
    ASSERT_EQ(A.count(), 4 * 6 + 4 * 2);
    // After three pairs: A7 from the handle point to A point 8, A8 from the origin to A point 9.
    EXPECT_EQ(A[18], (LinePoint{0, hy, hz}));
    EXPECT_EQ(A[19], (LinePoint{0, static_cast<float>(p.A.y[8] / 100.0),
                                static_cast<float>(p.A.x[8] / -100.0)}));
    EXPECT_EQ(A[20], (LinePoint{0, 0, 0}));
    EXPECT_EQ(A[21], (LinePoint{0, static_cast<float>(p.A.y[9] / 100.0),
                                static_cast<float>(p.A.x[9] / -100.0)}));
    // The last pair, A11+A12, starts at the handle point and ends at A point 13.
    EXPECT_EQ(A[26], (LinePoint{0, hy, hz}));
    EXPECT_EQ(A[31], (LinePoint{0, static_cast<float>(p.A.y[13] / 100.0),
                                static_cast<float>(p.A.x[13] / -100.0)}));

    WingStations wing = d.stations();
    LinePoints B = wing_line_points(d.design.state(), 97.83, wing);
    ASSERT_EQ(B.count(), 2 * 6 + 2 * 2);
    auto tip = [&](size_t k) {
        return LinePoint{static_cast<float>(wing.tip_x[k] / 100),
                         static_cast<float>(wing.tip_y[k] / 100),
                         static_cast<float>(wing.tip_z[k] / 100)};
    };
    EXPECT_EQ(B[12], (LinePoint{0, 0, 0}));
    EXPECT_EQ(B[13], tip(4));
    EXPECT_EQ(B[14], (LinePoint{0, hy, hz}));
    EXPECT_EQ(B[15], tip(5));
}

TEST(CanopyBodyTest, ArcOfTheCentrePanel) {
    CanopyBody body = canopy_body(75);
    EXPECT_DOUBLE_EQ(body.body_radius, 48.65);
    EXPECT_NEAR(body.body_angle, 1.541624, 1e-6);
    EXPECT_NEAR(body.body_half_width, 0.33895, 1e-5);
    EXPECT_NEAR(body.body_sag, 0.34899, 1e-5);
    // Only the radius follows B; the angle is that of B = 75 for every size.
    CanopyBody big = canopy_body(150);
    EXPECT_DOUBLE_EQ(big.body_radius, 97.3);
    EXPECT_NEAR(big.body_angle, body.body_angle, 1e-15);
    EXPECT_NEAR(big.body_half_width, 2 * body.body_half_width, 1e-15);
}

TEST(WingStationTest, StartUpStationsLieWhereTheKeelAndTheBLinesPutThem) {
    Started d;
    WingStations wing = d.stations();
    const double t[15] = {0.370, 1.785, 3.199, 4.613, 6.027, 7.442,  7.793, 8.144,
                          8.496, 8.847, 9.199, 9.550, 9.902, 10.253, 10.605};
    const double w[15] = {17.678, 35.359, 53.037, 70.715, 88.392, 106.070, 95.463, 84.856,
                          74.249, 63.642, 53.035, 42.428, 31.821, 21.214,  10.607};
    // Every B station has the same shape (q = 30); tail stations 6 and 7 still have two
    // parts, the shorter ones a single arc.
    const int q[15] = {30, 30, 30, 30, 30, 30, 33, 37, 0, 0, 0, 0, 0, 0, 0};
    const ProfileSolution& p = d.design.state().solution;
    for (size_t k = 0; k < 15; ++k) {
        EXPECT_NEAR(wing.station_t[k], t[k], 5e-4) << k;
        EXPECT_NEAR(wing.station_w[k], w[k], 5e-3) << k;
        EXPECT_EQ(wing.station_q[k], q[k]) << k;
        // Each station starts at its keel point, between the points of two A lines.
        const ScenePoint& first = wing.wing_grid.at(static_cast<int>(k), 0);
        EXPECT_NEAR(first.x, 0, 1e-9);
        EXPECT_NEAR(first.y, wing.keel_y[k], 1e-9);
        EXPECT_NEAR(first.z, -wing.keel_x[k], 1e-9);
        size_t n = static_cast<size_t>(std::floor(wing.station_t[k]));
        double f = wing.station_t[k] - n;
        EXPECT_NEAR(wing.keel_x[k], p.A.x[n + 2] + f * (p.A.x[n + 3] - p.A.x[n + 2]), 1e-4);
    }
    for (size_t k = 0; k < 6; ++k) {
        // The outer end of a B station is where its B line holds it: at the line's profile
        // distance from the convergence point, and the turned curve ends exactly there.
        ScenePoint tip{wing.tip_x[k], wing.tip_y[k], wing.tip_z[k]};
        EXPECT_NEAR(distance(tip, ScenePoint{}), std::hypot(p.B.x[k + 1], p.B.y[k + 1]), 1e-5);
        EXPECT_NEAR(distance(wing.wing_grid.at(static_cast<int>(k), 40), tip), 0, 1e-9) << k;
    }
    for (int s = 0; s <= 40; ++s) {
        EXPECT_EQ(wing.wing_grid.at(15, s), (ScenePoint{0, p.A.y[13], -p.A.x[13]}));
    }
}

TEST(WingStationTest, ScalingTheKiteKeepsTheShapeOfEveryStation) {
    WingStations small = Started().stations();
    WingStations large = Started("300.00").stations();
    EXPECT_EQ(large.station_q, small.station_q);
    for (size_t k = 0; k < 15; ++k) {
        EXPECT_NEAR(large.station_w[k], 2 * small.station_w[k], 0.02) << k;
    }
}

// The first arc is a quarter circle of R1; the outer part an arc of R2 that leaves point q
// in the same direction (45 degrees down) and bends the same way, its centre on the normal at
// q on the first arc's side; the whole curve is w long.
TEST(WingStationTest, TwoPartCurveIsTwoTangentCircularArcs) {
    const double R1 = 50, R2 = 60, w = 106.07;
    StationCurve c = station_curve(R1, R2, w, false);
    ASSERT_EQ(c.q, 30);
    size_t q = 30;
    // The arcs are drawn with pi = 3.1415926; their centres are where that pi puts them.
    const double pi = 3.1415926;
    double c1x = R1 * std::sin(pi / 4), c1y = -R1 * std::cos(pi / 4);
    for (size_t s = 0; s <= q; ++s) {
        EXPECT_NEAR(distance(c.a[s], c.b[s], c1x, c1y), R1, 1e-9) << s;
    }
    EXPECT_NEAR(c.a[q], R1 * std::sqrt(2.0), 1e-6);
    EXPECT_NEAR(c.b[q], 0, 1e-6);
    double c2x = c.a[q] - R2 * std::sin(pi / 4), c2y = c.b[q] - R2 * std::cos(pi / 4);
    for (size_t s = q; s <= 40; ++s) {
        EXPECT_NEAR(distance(c.a[s], c.b[s], c2x, c2y), R2, 1e-9) << s;
    }
    // Equal steps on each arc, and the arcs together as long as the station.
    double first_step = distance(c.a[0], c.b[0], c.a[1], c.b[1]);
    double outer_step = distance(c.a[q], c.b[q], c.a[q + 1], c.b[q + 1]);
    EXPECT_NEAR(2 * R1 * std::asin(first_step / (2 * R1)) * 30 +
                    2 * R2 * std::asin(outer_step / (2 * R2)) * 10,
                w, 1e-5);
    // Tangent at q: the chords on either side turn by half a step of each arc.
    double in = std::atan2(c.b[q] - c.b[q - 1], c.a[q] - c.a[q - 1]);
    double out = std::atan2(c.b[q + 1] - c.b[q], c.a[q + 1] - c.a[q]);
    double half_first = std::asin(first_step / (2 * R1));
    double half_outer = std::asin(outer_step / (2 * R2));
    EXPECT_NEAR(in - half_first, -pi / 4, 1e-9);
    EXPECT_NEAR(out + half_outer, -pi / 4, 1e-9);
}

TEST(WingStationTest, ShortTailStationIsOneArcOfItsLength) {
    const double R1 = 50, w = 31.82;
    StationCurve c = station_curve(R1, 60, w, true);
    EXPECT_EQ(c.q, 0);
    const double pi = 3.1415926;
    double cx = R1 * std::sin(pi / 4), cy = -R1 * std::cos(pi / 4);
    for (size_t s = 0; s <= 40; ++s) {
        EXPECT_NEAR(distance(c.a[s], c.b[s], cx, cy), R1, 1e-9);
    }
    double step = distance(c.a[0], c.b[0], c.a[1], c.b[1]);
    EXPECT_NEAR(2 * R1 * std::asin(step / (2 * R1)) * 40, w, 1e-9);
}

TEST(TopWingTest, WrapsRoundTheNoseFromTheFirstBStation) {
    Started d;
    WingStations wing = d.stations();
    WingGrid grid = wing.wing_grid;
    const ProfileSolution& p = d.design.state().solution;
    build_top_wing(grid, 13.05, p);
    for (int s = 0; s <= 40; ++s) {
        EXPECT_EQ(grid.at(0, s), wing.wing_grid.at(0, s)); // the first B station is kept
    }
    // Row 1 starts at line A1's point; rows 2 to 21 each lie in one plane z = const and
    // narrow from the spread of row 1 across x and y to a thousandth of it.
    EXPECT_NEAR(grid.at(1, 0).y, p.A.y[2], 1e-4);
    EXPECT_NEAR(grid.at(1, 0).z, -p.A.x[2], 1e-4);
    auto width = [&](int row) { return distance(grid.at(row, 0), grid.at(row, 40)); };
    double spread = distance(grid.at(1, 40).x, grid.at(1, 40).y, 0, grid.at(1, 0).y);
    EXPECT_NEAR(width(2), spread, 1e-9);
    EXPECT_NEAR(width(11), spread * (1 - 9 * 0.999 / 19), 1e-9);
    EXPECT_NEAR(width(21), spread * 0.001, 1e-9);
    for (int row = 2; row <= 21; ++row) {
        for (int s = 1; s <= 40; ++s) {
            EXPECT_EQ(grid.at(row, s).z, grid.at(row, 0).z);
        }
    }
    // The first point of each row is its nose-circle point (y, z) tilted by beta about
    // line A1's point; the circle has radius H / pi and its centre on the ray through that
    // point, H / pi short of it.
    const double pi = 3.1415926;
    double r = 13.05 / pi;
    double Kp = std::hypot(p.A.x[2], p.A.y[2]);
    double centre_y = p.A.y[2] / Kp * (Kp - r);
    double centre_z = -p.A.x[2] / Kp * (Kp - r);
    double Y1 = grid.at(1, 0).y;
    for (int row = 2; row <= 21; ++row) {
        ScenePoint first = grid.at(row, 0);
        double yc = Y1 + (first.y - Y1) / std::cos(-pi / 4 + pi / 40);
        EXPECT_NEAR(distance(yc, first.z, centre_y, centre_z), r, 1e-4) << row;
    }
}

} // namespace
} // namespace dir5
