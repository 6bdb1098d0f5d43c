// The cut line of a sail piece: its draw outline offset outward, edge by edge.
#pragma once

#include <vector>

namespace dir5 {

// A point of the pattern, in mm, x across the layout and y up it.
struct PatternPoint {
    double x = 0;
    double y = 0;
    bool operator==(const PatternPoint&) const = default;
};

// The outline `outline` (closed, counter-clockwise, so that outward is to the right of each
// edge) with every edge moved outward by its own allowance: `allowance[i]` for the edge from
// point i to point i + 1, the last edge back to point 0. Neighbouring offset edges meet at
// their mitre; where a sharp corner would push the mitre farther than twice the larger of the
// two allowances from the corner, the mitre is cut square to the corner's bisector at that
// distance, so a point of the cloth never runs out into a long spike. Allowances of 0 give the
// outline itself.
std::vector<PatternPoint> offset_outline(const std::vector<PatternPoint>& outline,
                                         const std::vector<double>& allowance);

} // namespace dir5
