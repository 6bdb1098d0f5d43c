// The wing stations, the tips of the B lines and the top wing.
#include "scene/wing_geometry.h"

#include <cmath>
#include <string>

#include "model/arithmetic_failure.h"
#include "model/geometry.h"

namespace dir5 {
namespace {

// 2 pi as the stored constant, not twice the constant pi: the share of the quarter circle in
// a station is counted with it.
constexpr double two_pi = 6.2831852;

[[noreturn]] void out_of_bounds(const char* what) {
    throw ArithmeticFailure(std::string("index out of bounds: ") + what);
}

// The keel point of a station: the keel line between the points of lines A(n + 1) and
// A(n + 2), interpolated linearly at t A-A spacings from line A1. A station before line A1
// or beyond line A12 (n + 2 < 0, n + 3 > 14) has no keel to hang from.
void place_keel_point(WingStations& wing, size_t k, double t, const ProfileSolution& profile) {
    double n = std::floor(t);
    if (n + 2 < 0 || n + 3 > 14) {
        out_of_bounds("a wing station lies beyond the keel line");
    }
    double f = t - n;
    size_t i = static_cast<size_t>(n) + 2;
    // The difference of two stored points is taken in single precision, as they are held.
    const ARow& A = profile.A;
    wing.keel_x[k] = f * (A.x[i + 1] - A.x[i]) + A.x[i];
    wing.keel_y[k] = f * (A.y[i + 1] - A.y[i]) + A.y[i];
}

} // namespace

ScenePoint& WingGrid::at(int row, int column) {
    if (row < 0 || row >= size || column < 0 || column >= size) {
        out_of_bounds("beyond the wing grid");
    }
    return points_[static_cast<size_t>(row)][static_cast<size_t>(column)];
}

const ScenePoint& WingGrid::at(int row, int column) const {
    return const_cast<WingGrid&>(*this).at(row, column);
}

StationCurve station_curve(double R1, double R2, double w, bool single_arc_allowed) {
    StationCurve curve;
    if (single_arc_allowed && R1 * pi / 2 > w) {
        // A short station: one arc of radius R1 and length w, centred on the keel point's
        // side so that it rises from (0, 0) and comes back symmetric about its middle.
        double step = checked_divide(checked_divide(w, R1), 40);
        for (size_t s = 0; s <= 40; ++s) {
            double p = s * step - pi / 4;
            curve.a[s] = std::sin(p) * R1 + std::sin(pi / 4) * R1;
            curve.b[s] = std::cos(p) * R1 - std::cos(pi / 4) * R1;
        }
        return curve;
    }
    // The first arc is a quarter circle of R1 from (0, 0), rising and coming back to b = 0 at
    // a = R1 sqrt(2), where it runs 45 degrees downward. It gets q of the 40 steps, q being
    // its share of the station's length counted in 41sts.
    double share = checked_divide(R1 * two_pi / 4, w) * 41;
    double q = std::floor(share);
    if (q == 0) {
        throw ArithmeticFailure("division by zero: the first arc of a wing station has no step");
    }
    if (q == 40) {
        throw ArithmeticFailure("division by zero: the outer arc of a wing station has no step");
    }
    if (q < 0 || q >= WingGrid::size) {
        out_of_bounds("the first arc of a wing station runs beyond the wing grid");
    }
    curve.q = static_cast<int>(q);
    size_t last = static_cast<size_t>(curve.q);
    double step = (pi / 2) / curve.q;
    for (size_t s = 0; s <= last; ++s) {
        double p = s * step - (pi / 2) / 2;
        curve.a[s] = std::sin(p) * R1 + std::sin((pi / 2) / 2) * R1;
        curve.b[s] = std::cos(p) * R1 - std::cos((pi / 2) / 2) * R1;
    }
    // The outer part: a circular arc of radius R2 that continues the first arc tangentially
    // at point q (where that runs 45 degrees downward) and keeps turning the same way, ever
    // more steeply down, over the remaining length L2 = w - R1 pi / 2, so that it spans the
    // angle L2 / R2 in the 40 - q steps left. Its centre lies on the normal of the first arc
    // at point q, on the side of the first arc's centre, at distance R2. Measured with the
    // first arc's angle p (a grows with sin p, b with cos p), point q sits at p = pi / 4 on
    // both circles, and every step adds L2 / R2 / (40 - q) to p. The wing so droops further
    // towards its edge, the way a single-skin wing hangs between the keel and the B lines.
    // A first arc of more than 40 steps (a B station shorter than its quarter circle, which a
    // centre panel wide for its wing gives) leaves no point to the outer part: points 0 to 40
    // then all lie on the first arc.
    double L2 = w - R1 * two_pi / 4;
    double outer_step = checked_divide(checked_divide(L2, R2), 40 - curve.q);
    double p_q = (pi / 2) / 2;
    for (size_t s = last + 1; s <= 40; ++s) {
        double p = p_q + static_cast<double>(s - last) * outer_step;
        curve.a[s] = curve.a[last] + R2 * (std::sin(p) - std::sin(p_q));
        curve.b[s] = curve.b[last] + R2 * (std::cos(p) - std::cos(p_q));
    }
    return curve;
}

WingStations build_wing_stations(const SceneDimensions& dims, const ProfileSolution& profile) {
    WingStations wing;
    const double root2 = std::sqrt(2.0);
    // u: where the station lies along the keel, measured from line A1's point (cm); w: the
    // length of the station's curve (cm). The B stations are spaced D / 6 apart and grow by a
    // diagonal of the B-B spacing; station 5 lies at D - H and is D long.
    double u = dims.D - 6 * (dims.D / 6) - dims.H;
    double w = dims.D - 6 * dims.B_B / root2;
    for (size_t k = 0; k <= 14; ++k) {
        bool b_station = k <= 5;
        if (b_station) {
            u += dims.D / 6;
            w += dims.B_B / root2;
        } else {
            // The tail behind line B6 runs over E in ten steps while the wing narrows by C.
            if (k == 6) {
                u = dims.D - dims.H;
                w = dims.D;
            }
            u += dims.E / 10;
            w -= dims.C / 10;
        }
        double t = checked_divide(u, dims.A_A);
        wing.station_t[k] = t;
        wing.station_w[k] = w;
        place_keel_point(wing, k, t, profile);

        // The radii are set at B = 75 (diameters 100 and 120 cm) and scale with B; along the
        // B stations they also follow the station's length, so every B station has the same
        // shape. The 75 is the literal size the rule was made at.
        double R1 = (100.0 / 2) * dims.B / 75;
        double R2 = (120.0 / 2) * dims.B / 75;
        if (b_station) {
            R1 = checked_divide(R1 * w, dims.D);
            R2 = checked_divide(R2 * w, dims.D);
        }
        StationCurve curve = station_curve(R1, R2, w, !b_station);
        wing.station_q[k] = curve.q;

        double Kd = checked_sqrt(wing.keel_x[k] * wing.keel_x[k] + wing.keel_y[k] * wing.keel_y[k]);
        double cs = checked_divide(wing.keel_x[k], Kd);
        double sn = checked_divide(wing.keel_y[k], Kd);
        if (b_station) {
            // The outer end of the station is where line B(k + 1) holds it: at the distance of
            // the chord from the keel point and of B point k + 1 from the convergence point.
            // Worked in the plane of the x axis and the keel point, the keel point at (0, Kd).
            double da = curve.a[40] - curve.a[0];
            double db = curve.b[40] - curve.b[0];
            double chord = checked_sqrt(db * db + da * da);
            double bx = profile.B.canopy_x(k);
            double by = profile.B.canopy_y(k);
            double Bd = checked_sqrt(bx * bx + by * by);
            // Circles that do not meet leave the fallback tip, chord below the keel point.
            CircleIntersection tip = intersect_circles(0, Kd, chord, 0, 0, Bd);
            wing.tip_x[k] = tip.x;
            wing.tip_y[k] = tip.y * sn;
            wing.tip_z[k] = -tip.y * cs;
            // Turn the curve so that its chord points from the keel point to the tip.
            double angle1 = arc_cosine(checked_divide(tip.x, chord));
            if (wing.tip_y[k] - wing.keel_y[k] < 0) {
                angle1 = -angle1;
            }
            double angle2 = arc_cosine(checked_divide(da, chord));
            if (curve.b[40] < 0) {
                angle2 = -angle2;
            }
            wing.section_rotation = angle1 - angle2;
        }
        // The curve turned about its first point, which lands on the keel point; b runs along
        // the ray from the convergence point through the keel point. The tail stations keep
        // the turn of B station 5.
        double r = wing.section_rotation;
        for (size_t s = 0; s <= 40; ++s) {
            double a = curve.a[s];
            double b = curve.b[s];
            double rho = std::cos(r) * b + std::sin(r) * a + Kd;
            wing.wing_grid.at(static_cast<int>(k), static_cast<int>(s)) = {
                std::cos(r) * a - std::sin(r) * b, rho * sn, -rho * cs};
        }
    }
    // The wing closes onto the point of line A12.
    for (int s = 0; s <= 40; ++s) {
        wing.wing_grid.at(15, s) = {0, profile.A.canopy_y(11), -profile.A.canopy_x(11)};
    }
    return wing;
}

void build_top_wing(WingGrid& grid, double H, const ProfileSolution& profile) {
    // Row 1: an arc of length 0.77 H and radius 0.75 of that, from (0, 0) turning outward and
    // down through 4/3 radians, hung at line A1's point along the ray from the convergence
    // point, without turning it.
    double Lt = 0.77 * H;
    double Rt = 0.75 * Lt;
    double p0 = pi / 2;
    double step = -checked_divide(Lt, Rt) / 40;
    double ax = profile.A.canopy_x(0);
    double ay = profile.A.canopy_y(0);
    double Kp = checked_sqrt(ax * ax + ay * ay);
    double cs = checked_divide(ax, Kp);
    double sn = checked_divide(ay, Kp);
    for (int s = 0; s <= 40; ++s) {
        double p = s * step + p0;
        double a = std::cos(p) * Rt - std::cos(p0) * Rt;
        double b = std::sin(p) * Rt - std::sin(p0) * Rt;
        grid.at(1, s) = {a, (b + Kp) * sn, -(b + Kp) * cs};
    }
    double Y1 = grid.at(1, 0).y;
    // Rows 2 to 21 follow the nose circle (radius H / pi, through line A1's point at the angle
    // alpha, its centre on the ray through that point): each is row 1 spread from its first
    // point, narrowed by g, tilted by beta and lifted to the height of its circle point.
    double alpha = arc_cosine(checked_divide(ax, Kp));
    double beta = -pi / 4 + pi / 40;
    for (int j = 1; j <= 20; ++j) {
        double phi = j * (pi / 20) + alpha;
        double yc = H / pi * std::sin(phi) + std::sin(alpha) * (Kp - H / pi);
        double zc = -(H / pi) * std::cos(phi) - std::cos(alpha) * (Kp - H / pi);
        double g = 1 - (j - 1) * 0.999 / 19;
        for (int s = 0; s <= 40; ++s) {
            double x1 = grid.at(1, s).x;
            double y1 = grid.at(1, s).y;
            double d = checked_sqrt((y1 - Y1) * (y1 - Y1) + x1 * x1);
            grid.at(j + 1, s) = {d * g * std::cos(beta) - (yc - Y1) * std::sin(beta),
                                 Y1 + d * g * std::sin(beta) + (yc - Y1) * std::cos(beta), zc};
        }
    }
}

} // namespace dir5
