// What a builder adds to the design lengths to cut the lines.
#pragma once

#include "model/decimal.h"

namespace dir5 {

// What the builder adds to each design length: the line taken up by each knotted or spliced
// end (a loop), a sleeve over the line, and the tolerance to cut within. All in cm.
struct CutAllowances {
    Decimal loop_allowance = Decimal::from_int(0);
    Decimal sleeve_allowance = Decimal::from_int(0);
    Decimal tolerance = Decimal::from_double(0.5);
    int loops = 2;
    // The shortest secondary of a cascade that a builder can still tie.
    Decimal shortest_secondary = Decimal::from_int(5);
    bool operator==(const CutAllowances&) const = default;
};

} // namespace dir5
