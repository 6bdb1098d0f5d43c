// The first stage of recompute: the A and B profiles that the bridle lengths allow.
#pragma once

#include <array>
#include <cmath>

#include "model/bridle_row.h"
#include "model/geometry.h"
#include "model/solver.h"

namespace dir5 {

// Places the points of the row's first `count` lines, each from the point before it: at its
// canopy distance from the previous point and at its line length from its anchor, the point
// farther toward the tip of the two. A line whose circle misses does not fit; its point hangs
// straight below the previous one and the chain goes on from there.
template <size_t Lines, size_t Lead, size_t Fits>
void place_lines(BridleRow<Lines, Lead>& row, double handle_x, double handle_y, size_t count,
                 std::array<bool, Fits>& fits, int& placed) {
    for (size_t k = 0; k < count; ++k) {
        const size_t i = row.point_of(k);
        CircleIntersection p =
            intersect_circles(row.x[i - 1], row.y[i - 1], row.seg[i], row.anchor_x(k, handle_x),
                              row.anchor_y(k, handle_y), row.radius[i]);
        row.x[i] = to_single(p.x);
        row.y[i] = to_single(p.y);
        fits[k] = p.ok;
        placed = static_cast<int>(k + 1);
    }
}

// The centre point of the canopy, common to both rows: on the ray at the centre angle, at
// the row's first radius (the length of line A1) from the convergence point.
template <size_t Lines, size_t Lead> void place_centre_point(BridleRow<Lines, Lead>& row) {
    row.x[0] = to_single(std::cos(centre_angle) * row.radius[0]);
    row.y[0] = to_single(std::sin(centre_angle) * row.radius[0]);
}

// A point 1, half the band beyond the centre point, by the law of cosines in the triangle of
// its radius, the centre point's and the half band, at a larger polar angle than the centre
// point. False, with the point unchanged, where that triangle does not close.
bool place_band_point(ARow& A);

// The distance of A point i from its anchor when the lines are as `A_std` holds them: points
// 1 and 2 lie T/2 and T beyond the end of line A1, since the centre of the canopy stands
// beyond the point the line holds.
double A_radius_of(const std::array<double, 12>& A_std, double T, size_t i);

// The spread angle and the brake chord for the given A4 length, from the A row's brake flags
// and canopy distances; false when no A line brakes.
bool place_spread(double A4_radius, ProfileSolution& s);
// The handle point, where the brake lines meet; the origin when no A line brakes.
void place_handle(bool braked, double A4_radius, double handle_length, ProfileSolution& s);

} // namespace dir5
