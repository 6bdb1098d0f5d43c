// The line points of the A and B rows.
#include "scene/line_points.h"

#include <cmath>

#include "model/arithmetic_failure.h"
#include "model/geometry.h"

namespace dir5 {
namespace {

// A tip of the wing stations by the line the junction walk has reached.
template <typename Table> auto item(const Table& table, size_t index) {
    if (index >= table.size()) {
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
    const ARow& A = p.A;
    LinePoints points;
    // A brake line starts at the handle point, every other line at the convergence point.
    auto anchor = [&](size_t k) {
        points.append(0, A.anchor_y(k, p.handle_y) / 100, A.anchor_x(k, p.handle_x) / -100);
    };
    auto canopy = [&](size_t k) {
        points.append(0, static_cast<double>(A.canopy_y(k)) / 100,
                      static_cast<double>(A.canopy_x(k)) / -100);
    };
    // The junction of a pair, an offset from the anchor of its lines.
    auto junction = [&](const RowJunction& j, size_t k) {
        points.append(0, (A.anchor_y(k, p.handle_y) + j.y) / 100,
                      -(A.anchor_x(k, p.handle_x) + j.x) / 100);
    };
    bool standard = state.bridles.standard();
    if (standard) {
        for (size_t k = 0; k < ARow::lines; ++k) {
            anchor(k);
            canopy(k);
        }
    } else {
        A.for_each_junction([&](const RowJunction& j) {
            const size_t k = j.line;
            anchor(k);
            if (j.pair) {
                // The primary to the junction, then a secondary to each point of the pair.
                junction(j, k);
                junction(j, k);
                canopy(k);
                junction(j, k + 1);
                canopy(k + 1);
            } else {
                canopy(k);
            }
        });
    }
    // Line A1 is drawn to the centre point of the profile, moved by T / 100 towards the plane
    // of symmetry once the group is shifted by half the body's width. Its canopy end is point
    // 1 in standard bridling and point 3 in cascade bridling, where A1 and A2 always pair.
    points.set(standard ? 1 : 3, sigma * T / 100, static_cast<double>(A.y[0]) / 100,
               static_cast<double>(A.x[0]) / -100);
    return points;
}

LinePoints wing_line_points(const DesignState& state, double B_pri, const WingStations& wing) {
    const ProfileSolution& p = state.solution;
    const BRow& B = p.B;
    LinePoints points;
    auto anchor = [&](size_t k) {
        points.append(0, B.anchor_y(k, p.handle_y) / 100, B.anchor_x(k, p.handle_x) / -100);
    };
    // The B lines hold the wing at its outer edge: line k ends at the tip of B station k.
    auto tip = [&](size_t k) {
        points.append(item(wing.tip_x, k) / 100, item(wing.tip_y, k) / 100,
                      item(wing.tip_z, k) / 100);
    };
    // The junction of the pair starting at line k: on the way from the common anchor h to
    // the midpoint of the two tips, at the primary length from h.
    auto junction = [&](size_t k) {
        double hx = 0;
        double hy = B.anchor_y(k, p.handle_y);
        double hz = -B.anchor_x(k, p.handle_x);
        double vx = item(wing.tip_x, k) + item(wing.tip_x, k + 1) - 2 * hx;
        double vy = item(wing.tip_y, k) + item(wing.tip_y, k + 1) - 2 * hy;
        double vz = item(wing.tip_z, k) + item(wing.tip_z, k + 1) - 2 * hz;
        double length = checked_sqrt(vx * vx + vy * vy + vz * vz);
        points.append((hx + checked_divide(B_pri * vx, length)) / 100,
                      (hy + checked_divide(B_pri * vy, length)) / 100,
                      (hz + checked_divide(B_pri * vz, length)) / 100);
    };
    if (state.bridles.standard()) {
        for (size_t k = 0; k < BRow::lines; ++k) {
            anchor(k);
            tip(k);
        }
    } else {
        B.for_each_junction([&](const RowJunction& j) {
            const size_t k = j.line;
            anchor(k);
            if (j.pair) {
                junction(k);
                junction(k);
                tip(k);
                junction(k);
                tip(k + 1);
            } else {
                tip(k);
            }
        });
    }
    return points;
}

} // namespace dir5
