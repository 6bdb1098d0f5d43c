// The sail pattern as an ASCII DXF drawing in millimetres or inches.
#pragma once

#include <ostream>

#include "pattern/sail_pattern.h"

namespace dir5 {

// An AutoCAD 2000 drawing (AC1015) with its units set to millimetres, or to inches with its
// coordinates in inches when the pattern's workshop unit is inches, so that it imports at 1:1: the
// cut lines on layer CUT, the draw lines on DRAW (dashed), the marks on MARK as LINEs and the
// labels on TEXT. Every outline is a closed LWPOLYLINE.
void write_pattern_dxf(const SailPattern& pattern, std::ostream& out);

} // namespace dir5
