// The third stage of recompute: the cascade bridle worked out from the solved profiles.
#pragma once

#include "model/decimal.h"
#include "model/solver.h"

namespace dir5 {

struct DesignState;

// The secondary of line A1 as its field and the dimension file show it: A point 2 lies T
// beyond the end of line A1, so the secondary measured to the point is T too long.
Decimal cascade_A1_length(const DesignState& state);

} // namespace dir5
