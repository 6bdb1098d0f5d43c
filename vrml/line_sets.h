// The bridle lines of the scene as VRML line sets.
#pragma once

#include "scene/line_points.h"
#include "vrml/scene_text.h"

namespace dir5 {

// The children of a line-set group; `mirrored` writes every x negated.
void write_line_set(SceneText& out, const LinePoints& points, bool mirrored);

} // namespace dir5
