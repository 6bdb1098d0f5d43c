// The line points of the A and B rows.
#include "scene/line_points.h"

#include <cmath>

#include "model/arithmetic_failure.h"
#include "model/geometry.h"

namespace dir5 {
namespace {

// A value of the solution by an index the junction walk computes.
template <typename Table> auto item(const Table& table, int index) {
    if (index < 0 || static_cast<size_t>(index) >= table.size()) {
        throw ArithmeticFailure("index out of bounds: a line beyond its row");
    }
    return table[static_cast<size_t>(index)];
}

} // namespace

void LinePoints::append(double x, double y, double z) {
    set(count_, x, y, z);
    ++count_;
}

void LinePoints::set(int index, double x, double y, double z) {
    if (index < 0 || index >= capacity) {
        throw ArithmeticFailure("index out of bounds: too many line points");
    }
    points_[static_cast<size_t>(index)] = {to_single(x), to_single(y), to_single(z)};
}

LinePoints main_line_points(const DesignState& state, double T, int sigma) {
    const ProfileSolution& p = state.solution;
    LinePoints points;
    // A brake line starts at the handle point, every other line at the convergence point.
    auto anchor = [&](int i) {
        double brake = item(p.A_brake, i);
        points.append(0, brake * p.handle_y / 100, brake * p.handle_x / -100);
    };
    auto canopy = [&](int i) {
        points.append(0, static_cast<double>(item(p.A_y, i)) / 100,
                      static_cast<double>(item(p.A_x, i)) / -100);
    };
    // The junction of pair c, an offset from the anchor of its lines.
    auto junction = [&](int c, int i) {
        double brake = item(p.A_brake, i);
        points.append(0, (brake * p.handle_y + item(p.A_jy, c)) / 100,
                      -(brake * p.handle_x + item(p.A_jx, c)) / 100);
    };
    bool standard = state.bridles.standard();
    if (standard) {
        for (int i = 2; i <= 13; ++i) {
            anchor(i);
            canopy(i);
        }
    } else {
        int i = 2;
        for (int c = 0; c < p.A_jcount; ++c) {
            if (item(p.A_is_pair, c) == 1) {
                // The primary to the junction, then a secondary to each point of the pair.
                anchor(i);
                junction(c, i);
                junction(c, i);
                canopy(i);
                junction(c, i + 1);
                canopy(i + 1);
                i += 2;
            } else {
                anchor(i);
                canopy(i);
                i += 1;
            }
        }
    }
    // Line A1 is drawn to the centre point of the profile, moved by T / 100 towards the plane
    // of symmetry once the group is shifted by half the body's width. Its canopy end is point
    // 1 in standard bridling and point 3 in cascade bridling, where A1 and A2 always pair.
    points.set(standard ? 1 : 3, sigma * T / 100, static_cast<double>(p.A_y[0]) / 100,
               static_cast<double>(p.A_x[0]) / -100);
    return points;
}

LinePoints wing_line_points(const DesignState& state, double B_pri, const WingStations& wing) {
    const ProfileSolution& p = state.solution;
    LinePoints points;
    auto anchor = [&](int j) {
        double brake = item(p.B_brake, j);
        points.append(0, brake * p.handle_y / 100, brake * p.handle_x / -100);
    };
    auto tip = [&](int j) {
        points.append(item(wing.tip_x, j - 1) / 100, item(wing.tip_y, j - 1) / 100,
                      item(wing.tip_z, j - 1) / 100);
    };
    // The junction of the pair starting at point j: on the way from the common anchor h to
    // the midpoint of the two tips, at the primary length from h.
    auto junction = [&](int j) {
        double brake = item(p.B_brake, j);
        double hx = 0;
        double hy = brake * p.handle_y;
        double hz = -brake * p.handle_x;
        double vx = item(wing.tip_x, j - 1) + item(wing.tip_x, j) - 2 * hx;
        double vy = item(wing.tip_y, j - 1) + item(wing.tip_y, j) - 2 * hy;
        double vz = item(wing.tip_z, j - 1) + item(wing.tip_z, j) - 2 * hz;
        double length = checked_sqrt(vx * vx + vy * vy + vz * vz);
        points.append((hx + checked_divide(B_pri * vx, length)) / 100,
                      (hy + checked_divide(B_pri * vy, length)) / 100,
                      (hz + checked_divide(B_pri * vz, length)) / 100);
    };
    if (state.bridles.standard()) {
        for (int j = 1; j <= 6; ++j) {
            anchor(j);
            tip(j);
        }
    } else {
        int j = 1;
        for (int c = 0; c < p.B_jcount; ++c) {
            if (item(p.B_is_pair, c) == 1) {
                anchor(j);
                junction(j);
                junction(j);
                tip(j);
                junction(j);
                tip(j + 1);
                j += 2;
            } else {
                anchor(j);
                tip(j);
                j += 1;
            }
        }
    }
    return points;
}

} // namespace dir5
