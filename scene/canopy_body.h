// The centre panel of the canopy and its rounded nose, each a cross-section swept along a spine.
#pragma once

#include <vector>

#include "model/profile_solution.h"
#include "scene/extrusion.h"

namespace dir5 {

// The cross-section of the centre panel is a circular arc of length B whose radius follows B
// (48.65 cm at B = 75), so its angle is the same for every size of kite.
struct CanopyBody {
    double body_radius = 0;     // cm
    double body_angle = 0;      // radians
    double body_sag = 0;        // m, how far the arc's centre lies below its chord
    double body_half_width = 0; // m, half the chord: every other part is shifted by it
};

// B in cm; a zero B is a division by zero (ArithmeticFailure).
CanopyBody canopy_body(double B);

// The main body: the arc swept along the keel line from line A1 to line A12. Its first
// cross-section point is the arc's end, (0, 0) exactly.
Extrusion main_body_extrusion(const CanopyBody& body, const ProfileSolution& profile);

// The nose: a half circle of length H (cm) swept along the front edge of the main body, the
// arc placed at line A1's point. Line A1's point lying farther out than the length of line A1
// reaches (A1_std, cm) makes the arc cosine fail (ArithmeticFailure).
Extrusion nose_extrusion(const CanopyBody& body, double H, const ProfileSolution& profile,
                         double A1_std);

} // namespace dir5
