// What a builder adds to the design lengths to cut the lines and to the sail to cut its cloth.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "model/decimal.h"
#include "model/workshop_units.h"
#include "model/line_types.h"

namespace dir5 {

// The cloth added around the sail's pieces, in mm: on each side of a seam that joins two
// pieces, and at a free edge for its hem. The sail is cut as three pieces joined by the root
// seams, or as one piece with no seam.
struct SailAllowances {
    Decimal seam_allowance = Decimal::from_int(10);
    Decimal hem_allowance = Decimal::from_int(15);
    bool one_piece = false;
    bool operator==(const SailAllowances&) const = default;
};

// What the builder adds to each design length: the line taken up by each knotted or spliced
// end (a loop), a sleeve over the line, and the tolerance to cut within. All in cm.
struct CutAllowances {
    Decimal loop_allowance = Decimal::from_int(0);
    Decimal sleeve_allowance = Decimal::from_int(0);
    Decimal tolerance = Decimal::from_double(0.5);
    int loops = 2;
    // A line's own number of loops over `loops`, by its name ("A5", "A1+A2").
    std::map<std::string, int> line_loops;
    // What the whole kite pulls in flight, shared over its lines, in daN: 0 for no stretch
    // correction, every line cut at its design length.
    Decimal kite_load = Decimal::from_int(0);
    // The lines the builder knows, and which of them each line is cut from.
    std::vector<LineType> line_types = default_line_types();
    LineTypeChoice line_type_choice;
    // The shortest secondary of a cascade that a builder can still tie.
    Decimal shortest_secondary = Decimal::from_int(5);
    // The sail's pattern.
    SailAllowances sail;
    // The unit of the cut list, the sheet and the pattern's files; the allowances above stay
    // in cm and mm as their fields are typed.
    WorkshopUnit unit = WorkshopUnit::cm;
    bool operator==(const CutAllowances&) const = default;
};

} // namespace dir5
