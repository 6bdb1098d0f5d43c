// What one run of recompute leaves behind: the solved profiles and the cascade bridle.
#pragma once

#include "model/bridle_row.h"

namespace dir5 {

// All points lie in the profile plane: origin at the convergence point where every line that
// is not a brake line is anchored, x horizontal toward the wing tip, y up toward the canopy,
// in cm. The A row holds lines A1..A12 at points 2..13, the B row B1..B6 at points 1..6; point
// 0 of both rows is the same centre point of the canopy.
struct ProfileSolution {
    ARow A;
    BRow B;
    double handle_x = 0;
    double handle_y = 0;

    // Working values of the solver, kept for inspection.
    double spread_angle = 0;
    double brake_chord = 0;
    double handle_distance = 0;

    bool operator==(const ProfileSolution&) const = default;
};

} // namespace dir5
