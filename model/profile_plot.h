// Stages two and four of recompute: the extents of the plot and the drawing of the profiles.
#pragma once

#include <vector>

#include "model/controls.h"
#include "model/drawing_surface.h"

namespace dir5 {

struct DesignState;
struct ProfileSolution;

// One lo and one hi serve both axes, so the plot keeps the profile's true proportions.
struct PlotExtents {
    float lo = 10000000;
    float hi = -10000000;
};

inline constexpr Rgb A_profile_colour{244, 255, 0};
inline constexpr Rgb A_line_colour{15, 135, 15};
inline constexpr Rgb B_profile_colour{255, 6, 45};
inline constexpr Rgb B_line_colour{128, 6, 45};

// The extents of the shown profiles, and of the handle point when the lines are shown.
PlotExtents plot_extents(const DesignState& state);

// One straight piece of a profile in the profile plane, in cm, and the row it belongs to.
struct ProfileSegment {
    float x1, y1, x2, y2;
    Legend row;
};

// The pieces of the A profile, then of the B profile, as the plot draws them: from the centre
// point of the canopy out to the row's last point.
std::vector<ProfileSegment> profile_segments(const ProfileSolution& solution);

// Clears the surface and draws the A row (profile, lines, legend), then the B row over it. A
// coordinate system without extent is a failure, which leaves the surface cleared.
void draw_plot(const DesignState& state, const PlotExtents& extents, DrawingSurface& surface);

} // namespace dir5
