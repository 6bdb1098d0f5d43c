// The canopy's wings as face sets over the rows of the wing grid.
#pragma once

#include <string_view>

#include "scene/wing_geometry.h"
#include "vrml/scene_text.h"

namespace dir5 {

// The children of a face-set group over grid rows 0 to rows - 1, 41 points a row, one
// quadrilateral between each two neighbouring points of two neighbouring rows. `comment` is
// the group's inner comment line; `mirrored` writes every x negated (the other wing).
void write_face_set(SceneText& out, std::string_view comment, const WingGrid& grid, int rows,
                    bool mirrored);

} // namespace dir5
