// The first stage of recompute: the A and B profiles that the bridle lengths allow.
#pragma once

#include <array>

namespace dir5 {

class Design;

// The distance of each profile point from its line's anchor, for one run; the cascade pass
// of the same run reads it again.
struct ProfileRadii {
    std::array<double, 14> A_radius{};
    std::array<double, 7> B_radius{};
};

// The centre point lies on the ray at 75 degrees from the x axis (pi taken as 3.1415926).
inline constexpr double centre_angle = 235.619445 / 180;

// Places every attachment point, one after the other from the centre to the tip, as the
// meeting of the circle of its canopy distance around the previous point and the circle of
// its line length around its anchor; turns every length field red whose circle misses, and
// places the handle point where the brake lines meet.
void solve_profiles(Design& design, ProfileRadii& radii);

} // namespace dir5
