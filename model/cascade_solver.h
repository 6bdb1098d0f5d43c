// The third stage of recompute: the cascade bridle worked out from the solved profiles.
#pragma once

#include <cstdint>

#include "model/decimal.h"
#include "model/solver.h"

namespace dir5 {

struct DesignState;

// The polar angle of a profile point seen from its anchor (the origin, or the handle for a
// braked line): the arc cosine of the horizontal offset over the line length, the true angle
// as long as the point lies above its anchor.
double line_angle(float x, int16_t brake, double handle_x, double radius);

// The secondary of line A1 as its field and the dimension file show it: A point 2 lies T
// beyond the end of line A1, so the secondary measured to the point is T too long.
Decimal cascade_A1_length(const DesignState& state);

} // namespace dir5
