// The sail pattern as an SVG picture at full size.
#pragma once

#include <ostream>

#include "pattern/sail_pattern.h"

namespace dir5 {

// Width, height and view box in mm, or in inches when the pattern's workshop unit is inches,
// so that a viewer or a plotter draws it 1:1; one group per piece and within it one per layer: the
// cut line solid, the draw line dashed, the marks and the labels. The layout's y runs up, the
// picture's down: the writer turns it over.
void write_pattern_svg(const SailPattern& pattern, std::ostream& out);

} // namespace dir5
