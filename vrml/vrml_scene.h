// The VRML 2.0 scene of the current design: the canopy, its lines and its wings.
#pragma once

#include <ostream>
#include <string>

#include "model/design_state.h"
#include "scene/kite_scene.h"

namespace dir5 {

// The whole scene file of the design as the last recompute left it: the header, the main
// body and the nose, the four line groups, the two wings and the two top wings, and the
// closing lines; every line ended with CR LF, every number with a period whatever the
// locale. The fields are read with the design's decimal separator. Nothing of the design is
// changed and nothing is recomputed.
//
// A design whose geometry cannot be built (a field that is not a number, a division by
// zero, an arc cosine or square root out of its range, an index beyond a table) raises
// ArithmeticFailure; no text is produced then.
std::string vrml_scene(const DesignState& state);

// The scene file of a scene already built; a scene that failed raises its failure as an
// ArithmeticFailure.
std::string vrml_text(const KiteScene& scene);

// Writes vrml_scene(state) to `out` in one piece. On ArithmeticFailure nothing at all has
// been written to `out`. Whether the stream took the text is for the caller to check
// (out.good()); a file should still be written to a temporary and put in place only when
// complete, since a stream can fail half-way through the write.
void write_vrml_scene(const DesignState& state, std::ostream& out);

} // namespace dir5
