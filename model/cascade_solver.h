// The third stage of recompute: the cascade bridle worked out from the solved profiles.
#pragma once

#include <array>
#include <cstdint>

#include "model/bridle_row.h"
#include "model/solver.h"

namespace dir5 {

// The polar angle of a profile point seen from its anchor (the origin, or the handle for a
// braked line): the arc cosine of the horizontal offset over the line length, the true angle
// as long as the point lies above its anchor.
double line_angle(float x, int16_t brake, double handle_x, double radius);

// The angle of every line of a solved row, line by line from the centre.
template <size_t Lines, size_t Lead>
std::array<double, Lines> line_angles(const BridleRow<Lines, Lead>& row, double handle_x) {
    std::array<double, Lines> angle{};
    for (size_t k = 0; k < Lines; ++k) {
        angle[k] = line_angle(row.canopy_x(k), row.line_brake(k), handle_x, row.line_radius(k));
    }
    return angle;
}

} // namespace dir5
