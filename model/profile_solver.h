// The first stage of recompute: the A and B profiles that the bridle lengths allow.
#pragma once

#include <array>
#include <cstdint>

#include "model/geometry.h"
#include "model/solver.h"

namespace dir5 {

// Places the points `first` to `last` of a row, each from the one before: at its canopy
// distance from the previous point and at its line length from its anchor, the point farther
// toward the tip of the two. A line whose circle misses does not fit; its point hangs straight
// below the previous one and the chain goes on from there.
template <size_t points, size_t segments, size_t flags, size_t radii, size_t lines>
void place_points(std::array<float, points>& x, std::array<float, points>& y,
                  const std::array<double, segments>& seg, const std::array<int16_t, flags>& brake,
                  const std::array<double, radii>& radius, double handle_x, double handle_y,
                  size_t first, size_t last, std::array<bool, lines>& fits, int& placed) {
    for (size_t i = first; i <= last; ++i) {
        double anchor_x = brake[i] * handle_x;
        double anchor_y = brake[i] * handle_y;
        CircleIntersection p =
            intersect_circles(x[i - 1], y[i - 1], seg[i], anchor_x, anchor_y, radius[i]);
        x[i] = to_single(p.x);
        y[i] = to_single(p.y);
        fits[i - first] = p.ok;
        placed = static_cast<int>(i - first + 1);
    }
}

// The distance of A point i from its anchor when line A1 is `A1` long and the others are as
// `A_std` holds them: points 1 and 2 lie T/2 and T beyond the end of line A1, since the centre
// of the canopy stands beyond the point the line holds.
double A_radius_of(const std::array<double, 12>& A_std, double T, size_t i);

// The spread angle and the brake chord for the given A4 length, from the canopy distances in
// `s`; false when no A line brakes.
bool place_spread(const std::array<bool, 12>& brake_A, double A4_radius, ProfileSolution& s);
// The handle point, where the brake lines meet; the origin when no A line brakes.
void place_handle(bool braked, double A4_radius, double handle_length, ProfileSolution& s);

} // namespace dir5
