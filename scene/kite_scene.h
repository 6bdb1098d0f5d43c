// The whole kite as 3-D data: every part in metres, built once from the design, read by the
// scene writers and the 3-D view alike.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "model/design_state.h"
#include "scene/canopy_body.h"
#include "scene/extrusion.h"
#include "scene/line_points.h"
#include "scene/vec3.h"
#include "scene/wing_geometry.h"

namespace dir5 {

// Components from 0 to 1.
struct Colour {
    double r = 0;
    double g = 0;
    double b = 0;
    bool operator==(const Colour&) const = default;
};

// The look of a part as the VRML scene has always given it. The canopy body glows yellow, the
// wings are dark, and the lines are drawn unlit in light grey (their colour is given as
// diffuse and emissive alike).
struct Material {
    Colour diffuse;
    Colour emissive;
    Colour specular;
};

enum class Primitive { triangles, lines };

// One part of the kite with every shift and mirroring applied: its points and how they join,
// three indices a triangle or two a line segment. A wing is a grid of quadrilaterals, rows of
// `grid_columns` points one after the other, each quadrilateral cut into two triangles along
// its diagonal from its first to its third corner.
struct ScenePart {
    std::string name;
    Primitive primitive = Primitive::triangles;
    Material material;
    std::vector<Vec3> points;
    std::vector<std::uint32_t> indices;
    int grid_columns = 0; // 0 when the part is not a grid

    std::size_t triangle_count() const;
    std::size_t segment_count() const;
};

// What the VRML text is written from: the values as that file has always held them, each group
// before its shift across the span (the file writes the shift as the group's translation).
struct VrmlSource {
    CanopyBody body;
    Extrusion main_body;
    Extrusion nose;
    LinePoints left_main_lines;  // built with the centre point moved to -T
    LinePoints right_main_lines; // and to +T
    LinePoints wing_lines;       // written once as built and once with x negated
    WingGrid wing_grid;          // rows 0 to 15, cm
    WingGrid top_wing_grid;      // rows 0 to 21, cm
};

// The kite, or the reason it cannot be built (`failure`; then there are no parts).
struct KiteScene {
    std::optional<std::string> failure;
    // In this order: the centre panel, the nose, the wings and the top wings right and left,
    // and the A lines and the B lines right and left. The right side is the side of positive
    // x, the one the right wing lies on.
    std::vector<ScenePart> parts;
    VrmlSource vrml;

    const ScenePart* find(const std::string& name) const;
};

// The scene of the design as the last recompute left it, read from the fields as shown; it
// recomputes nothing and changes nothing. A design whose geometry fails (a field that is not
// a number, a division by zero, an arc cosine or square root out of its range, an index
// beyond a table, a point that is not finite) gives the failure's message instead.
KiteScene build_scene(const DesignState& state);

// A unit normal at every point of a triangle part: the average of the triangles' normals
// around it weighted by their areas, or (0, 1, 0) where every triangle around it is
// degenerate. Lines have none (an empty list).
std::vector<Vec3> vertex_normals(const ScenePart& part);

} // namespace dir5
