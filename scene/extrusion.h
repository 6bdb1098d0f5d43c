// A cross-section swept along a spine, and the triangles of its surface.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "scene/vec3.h"

namespace dir5 {

// A point of a spine in metres. `single` marks a point whose y and z are held in single
// precision (they come straight from the solved profile), x in double.
struct SpinePoint {
    double x = 0;
    double y = 0;
    double z = 0;
    bool single = false;
};

struct CrossSectionPoint {
    double x = 0; // m, across the spine
    double z = 0; // m, the height of the cross-section curve
};

// As a VRML Extrusion takes it: at each spine point the cross-section lies in the plane across
// the spine, first turned by `orientation_angle` about the spine's direction.
struct Extrusion {
    std::vector<CrossSectionPoint> cross_section;
    std::vector<SpinePoint> spine;
    double orientation_angle = 0; // radians
};

// The surface of an extrusion: one point per spine point and cross-section point (point
// (i, j) has the index i * cross-section size + j) and two triangles per cell between two
// neighbouring spine points and two neighbouring cross-section points. The frame at each
// spine point is the one a VRML browser builds: its y along the spine's direction there,
// its z across the bend of the spine, carried on where the spine runs straight and turned
// over where it would flip.
struct SweptSurface {
    std::vector<Vec3> points;
    std::vector<std::array<std::uint32_t, 3>> triangles;
};
SweptSurface sweep(const Extrusion& extrusion);

} // namespace dir5
