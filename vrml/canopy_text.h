// The centre panel and the nose as VRML extrusions, the first two sections of the scene.
#pragma once

#include "scene/extrusion.h"
#include "vrml/scene_text.h"

namespace dir5 {

// The main body; its first cross-section point, the arc's end, is written as "0 0".
void write_main_body(SceneText& out, const Extrusion& main_body);

// The nose; its cross-section list puts the separator before each point.
void write_nose(SceneText& out, const Extrusion& nose);

} // namespace dir5
