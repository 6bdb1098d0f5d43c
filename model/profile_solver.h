// The first stage of recompute: the A and B profiles that the bridle lengths allow.
#pragma once

#include "model/solver.h"

namespace dir5 {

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
