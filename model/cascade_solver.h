// The third stage of recompute: the cascade bridle worked out from the solved profiles.
#pragma once

#include "model/decimal.h"

namespace dir5 {

class Design;
struct ProfileRadii;

// Groups the points of each row into junctions greedily from the centre (two neighbours with
// the same brake flag share a primary line), places each junction at the primary length from
// the anchor, and computes every secondary so that the cascade reaches the points the full
// lengths reach. In cascade bridling the secondaries are then shown in the length fields.
void cascade_pass(Design& design, const ProfileRadii& radii);

// The secondary of line A1 as its field and the dimension file show it: A point 2 lies T
// beyond the end of line A1, so the secondary measured to the point is T too long.
Decimal cascade_A1_length(const Design& design);

} // namespace dir5
