// Stages two and four of recompute: the extents of the plot and the drawing of the profiles.
#pragma once

#include "model/controls.h"

namespace dir5 {

struct DesignState;
class DrawingSurface;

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

// Clears the surface and draws the A row (profile, lines, legend), then the B row over it. A
// coordinate system without extent is a failure, which leaves the surface cleared.
void draw_plot(const DesignState& state, const PlotExtents& extents, DrawingSurface& surface);

} // namespace dir5
