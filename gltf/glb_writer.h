// The kite as a binary glTF 2.0 file (.glb), the 3-D format today's tools read.
#pragma once

#include <ostream>
#include <string>

#include "scene/kite_scene.h"

namespace dir5 {

// One node and one mesh per part of the scene, in metres with +y up: the surfaces with their
// points, unit normals and triangles, the lines as LINES primitives, each with a PBR material
// in the scene's colours (the canopy double-sided, so both its sides show). The asset names
// this program and its version as its generator. A scene that failed raises its failure as
// an ArithmeticFailure; nothing is produced then.
std::string glb_bytes(const KiteScene& scene);
// The same with another generator: the files of the tests name no version.
std::string glb_bytes(const KiteScene& scene, const std::string& generator);

// Writes glb_bytes(scene) to `out` in one piece; on a failure nothing at all is written.
void write_glb(const KiteScene& scene, std::ostream& out);

} // namespace dir5
