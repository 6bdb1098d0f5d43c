// Building the kite's parts from the design, in the order the geometry depends on itself.
#include "scene/kite_scene.h"

#include <cmath>

#include "model/arithmetic_failure.h"
#include "scene/scene_dimensions.h"

namespace dir5 {
namespace {

// The colours of the parts as the VRML scene gives them.
const Material body_material{{.2, .2, 0}, {.8, .8, 0}, {.2, .2, 0}};
const Material wing_material{{.1, .1, .1}, {.1, .1, .1}, {.01, .01, .01}};
const Material line_material{{.8, .8, .8}, {.8, .8, .8}, {0, 0, 0}};

ScenePart swept_part(const std::string& name, const Extrusion& extrusion) {
    SweptSurface surface = sweep(extrusion);
    ScenePart part{name, Primitive::triangles, body_material, std::move(surface.points), {}, 0};
    for (const auto& t : surface.triangles) {
        part.indices.insert(part.indices.end(), t.begin(), t.end());
    }
    return part;
}

// A wing over grid rows 0 to rows - 1, 41 points a row, in metres, shifted across the span by
// `shift` and with x negated on the left wing.
ScenePart grid_part(const std::string& name, const WingGrid& grid, int rows, bool mirrored,
                    double shift) {
    constexpr int columns = 41;
    ScenePart part{name, Primitive::triangles, wing_material, {}, {}, columns};
    for (int r = 0; r < rows; ++r) {
        for (int s = 0; s < columns; ++s) {
            const ScenePoint& p = grid.at(r, s);
            double x = mirrored ? p.x / -100 : p.x / 100;
            part.points.push_back({x + shift, p.y / 100, p.z / 100});
        }
    }
    // The quadrilateral goes round along row r and back along row r + 1.
    for (int r = 0; r + 1 < rows; ++r) {
        for (int s = 0; s + 1 < columns; ++s) {
            auto a = static_cast<std::uint32_t>(columns * r + s);
            auto d = static_cast<std::uint32_t>(columns * (r + 1) + s);
            part.indices.insert(part.indices.end(), {a, a + 1, d + 1, a, d + 1, d});
        }
    }
    return part;
}

ScenePart line_part(const std::string& name, const LinePoints& points, bool mirrored,
                    double shift) {
    ScenePart part{name, Primitive::lines, line_material, {}, {}, 0};
    for (int k = 0; k < points.count(); ++k) {
        const LinePoint& p = points[k];
        float x = mirrored ? -p.x : p.x;
        part.points.push_back({x + shift, p.y, p.z});
        part.indices.push_back(static_cast<std::uint32_t>(k));
    }
    return part;
}

KiteScene build(const DesignState& state) {
    const ProfileSolution& profile = state.solution;
    SceneDimensions dims = read_scene_dimensions(state);
    KiteScene scene;
    VrmlSource& v = scene.vrml;
    v.body = canopy_body(dims.B);
    v.main_body = main_body_extrusion(v.body, profile);
    v.nose = nose_extrusion(v.body, dims.H, profile, state.bridles.A_std[0]);
    v.left_main_lines = main_line_points(state, dims.T, -1);
    v.right_main_lines = main_line_points(state, dims.T, +1);
    // The B lines end at the wing's outer edge, so the wing is built before its lines.
    WingStations wing = build_wing_stations(dims, profile);
    v.wing_lines = wing_line_points(state, dims.B_pri, wing);
    v.wing_grid = wing.wing_grid;
    // The top wing takes the grid from row 1 on; row 0, the first B station, joins it to the
    // wing.
    v.top_wing_grid = wing.wing_grid;
    build_top_wing(v.top_wing_grid, dims.H, profile);

    // Every part but the centre panel and the nose hangs beside the panel, half its width to
    // one side or the other.
    const double shift = v.body.body_half_width;
    constexpr int wing_rows = 16;
    constexpr int top_wing_rows = 22;
    scene.parts.push_back(swept_part("centre panel", v.main_body));
    scene.parts.push_back(swept_part("nose", v.nose));
    scene.parts.push_back(grid_part("right wing", v.wing_grid, wing_rows, false, shift));
    scene.parts.push_back(grid_part("left wing", v.wing_grid, wing_rows, true, -shift));
    scene.parts.push_back(
        grid_part("right top wing", v.top_wing_grid, top_wing_rows, false, shift));
    scene.parts.push_back(grid_part("left top wing", v.top_wing_grid, top_wing_rows, true, -shift));
    // The A lines built with the centre point at -T lie on the right once shifted, the ones at
    // +T on the left: line A1 ends at the centre point moved back towards the middle.
    scene.parts.push_back(line_part("right A lines", v.left_main_lines, false, shift));
    scene.parts.push_back(line_part("left A lines", v.right_main_lines, false, -shift));
    scene.parts.push_back(line_part("right B lines", v.wing_lines, false, shift));
    scene.parts.push_back(line_part("left B lines", v.wing_lines, true, -shift));

    for (const ScenePart& part : scene.parts) {
        for (const Vec3& p : part.points) {
            if (!std::isfinite(p.x) || !std::isfinite(p.y) || !std::isfinite(p.z)) {
                throw ArithmeticFailure("value out of range: a point of the " + part.name +
                                        " is not a finite number");
            }
        }
    }
    return scene;
}

} // namespace

std::size_t ScenePart::triangle_count() const {
    return primitive == Primitive::triangles ? indices.size() / 3 : 0;
}

std::size_t ScenePart::segment_count() const {
    return primitive == Primitive::lines ? indices.size() / 2 : 0;
}

const ScenePart* KiteScene::find(const std::string& name) const {
    for (const ScenePart& part : parts) {
        if (part.name == name) {
            return &part;
        }
    }
    return nullptr;
}

KiteScene build_scene(const DesignState& state) {
    try {
        return build(state);
    } catch (const ArithmeticFailure& failure) {
        KiteScene failed;
        failed.failure = failure.what();
        return failed;
    }
}

std::vector<Vec3> vertex_normals(const ScenePart& part) {
    if (part.primitive != Primitive::triangles) {
        return {};
    }
    std::vector<Vec3> sums(part.points.size());
    for (std::size_t t = 0; t + 2 < part.indices.size(); t += 3) {
        std::uint32_t a = part.indices[t], b = part.indices[t + 1], c = part.indices[t + 2];
        // Twice the triangle's area along its normal.
        Vec3 n = cross(part.points[b] - part.points[a], part.points[c] - part.points[a]);
        for (std::uint32_t k : {a, b, c}) {
            sums[k] = sums[k] + n;
        }
    }
    std::vector<Vec3> normals;
    normals.reserve(sums.size());
    for (const Vec3& n : sums) {
        double l = length(n);
        normals.push_back(l > 0 && std::isfinite(l) ? (1 / l) * n : Vec3{0, 1, 0});
    }
    return normals;
}

} // namespace dir5
