// A second kite for the 3-D view: another design drawn as a translucent ghost over the design,
// the one of a comparison or the kite as its lines were measured after a flight.
#pragma once

#include <string>

#include "model/design_state.h"

namespace dir5 {

// Who shows the second kite: each takes back only its own.
enum class SecondKiteRole { compared, measured };

// Both kites hang from one convergence point, the point where the lines from the canopy meet
// above the pilot: it is the origin of every scene, so the ghost lies over the design without
// any shift, and a bridle that differs shows as a canopy higher, lower or turned.
struct SecondKite {
    SecondKiteRole role = SecondKiteRole::compared;
    // The design of the other kite, solved (its solution is what the scene is built from).
    DesignState design;
    // The two exchanged: the other kite is drawn solid, the view's own design as the ghost.
    bool swapped = false;
    // What the builder calls the other kite, such as its file's name, shown beside the view's
    // buttons.
    std::string name;
};

} // namespace dir5
