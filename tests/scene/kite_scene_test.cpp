// The kite as 3-D data: the parts of the start-up design in both modes, their key points, the
// two sides as mirror images, and the sweep of the extrusions against a VRML browser's own.
#include "scene/kite_scene.h"

#include <gtest/gtest.h>

#include <Inventor/SoDB.h>
#include <Inventor/SoInput.h>
#include <Inventor/SoPrimitiveVertex.h>
#include <Inventor/VRMLnodes/SoVRMLExtrusion.h>
#include <Inventor/actions/SoCallbackAction.h>
#include <Inventor/nodes/SoSeparator.h>

#include <cmath>
#include <string>
#include <vector>

#include "scene/scene_dimensions.h"
#include "tests/vrml/scene_fixture.h"
#include "vrml/vrml_scene.h"

namespace dir5 {
namespace {

using testing::StartUpDesign;

struct PartCounts {
    const char* part;
    std::size_t points;
    std::size_t triangles;
    std::size_t segments;
};

struct ModeCase {
    const char* name;
    int bridling;
    std::vector<PartCounts> parts; // in the scene's order
};

// A wing of 16 rows of 41 points has 600 quadrilaterals, the top wing of 22 rows 840; the
// extrusions have 21 cross-section points at 12 and at 21 spine points.
std::vector<PartCounts> parts_with_lines(std::size_t a_points, std::size_t b_points) {
    return {
        {"centre panel", 12 * 21, 2 * 11 * 20, 0},
        {"nose", 21 * 21, 2 * 20 * 20, 0},
        {"right wing", 656, 2 * 600, 0},
        {"left wing", 656, 2 * 600, 0},
        {"right top wing", 902, 2 * 840, 0},
        {"left top wing", 902, 2 * 840, 0},
        {"right A lines", a_points, 0, a_points / 2},
        {"left A lines", a_points, 0, a_points / 2},
        {"right B lines", b_points, 0, b_points / 2},
        {"left B lines", b_points, 0, b_points / 2},
    };
}

const ModeCase mode_cases[] = {
    {"standard", 0, parts_with_lines(24, 12)},
    // Six A pairs and three B pairs: a primary and two secondaries each.
    {"cascade", 1, parts_with_lines(36, 18)},
};

void PrintTo(const ModeCase& c, std::ostream* out) {
    *out << c.name;
}

class KiteSceneTest : public ::testing::TestWithParam<ModeCase> {
protected:
    KiteSceneTest() : d(GetParam().bridling, '.'), scene(build_scene(d.design.state())) {}
    const ScenePart& part(const std::string& name) const {
        const ScenePart* p = scene.find(name);
        if (p == nullptr) {
            throw std::runtime_error("no part " + name);
        }
        return *p;
    }
    StartUpDesign d;
    KiteScene scene;
};

TEST_P(KiteSceneTest, EveryPartHasItsPointsTrianglesAndSegments) {
    ASSERT_FALSE(scene.failure) << *scene.failure;
    ASSERT_EQ(scene.parts.size(), GetParam().parts.size());
    for (std::size_t k = 0; k < scene.parts.size(); ++k) {
        const ScenePart& p = scene.parts[k];
        const PartCounts& want = GetParam().parts[k];
        EXPECT_EQ(p.name, want.part);
        EXPECT_EQ(p.points.size(), want.points) << want.part;
        EXPECT_EQ(p.triangle_count(), want.triangles) << want.part;
        EXPECT_EQ(p.segment_count(), want.segments) << want.part;
        for (std::uint32_t index : p.indices) {
            ASSERT_LT(index, p.points.size()) << want.part;
        }
    }
    EXPECT_EQ(scene.vrml.main_body.cross_section.size(), 21u);
    EXPECT_EQ(scene.vrml.nose.cross_section.size(), 21u);
}

// Every point of the left side is the right side's with x negated, exactly.
TEST_P(KiteSceneTest, LeftSideIsTheRightSideMirrored) {
    for (const char* side : {"wing", "top wing", "A lines", "B lines"}) {
        const ScenePart& right = part(std::string("right ") + side);
        const ScenePart& left = part(std::string("left ") + side);
        ASSERT_EQ(left.points.size(), right.points.size()) << side;
        for (std::size_t k = 0; k < right.points.size(); ++k) {
            const Vec3& r = right.points[k];
            ASSERT_EQ(left.points[k], (Vec3{-r.x, r.y, r.z})) << side << " point " << k;
        }
        EXPECT_EQ(left.indices, right.indices) << side;
    }
    // The centre panel is symmetric in itself: cross-section points j and 20 - j of each
    // spine point mirror each other (to the rounding of the arc).
    const ScenePart& panel = part("centre panel");
    for (std::size_t i = 0; i < panel.points.size(); i += 21) {
        for (std::size_t j = 0; j <= 20; ++j) {
            const Vec3& a = panel.points[i + j];
            const Vec3& b = panel.points[i + 20 - j];
            EXPECT_NEAR(length(a - Vec3{-b.x, b.y, b.z}), 0, 1e-6) << i + j;
        }
    }
}

// The parts where the profiles and the VRML figures put them, in metres, shifted.
TEST_P(KiteSceneTest, KeyPointsLieWhereTheProfilesPutThem) {
    const DesignState& state = d.design.state();
    const ProfileSolution& p = state.solution;
    SceneDimensions dims = read_scene_dimensions(state);
    const double hw = scene.vrml.body.body_half_width;
    EXPECT_NEAR(hw, 0.33895 * dims.B / 75, 1e-5);

    // The centre panel runs along the keel from line A1 to line A12, the arc's ends half its
    // width to either side, its top the arc's height above the keel.
    const ScenePart& panel = part("centre panel");
    const double height = scene.vrml.body.body_radius / 100 - scene.vrml.body.body_sag;
    for (std::size_t i = 0; i < 12; ++i) {
        Vec3 keel{0, p.A.y[i + 2] / 100.0, p.A.x[i + 2] / -100.0};
        const Vec3& first = panel.points[21 * i];
        const Vec3& top = panel.points[21 * i + 10];
        const Vec3& last = panel.points[21 * i + 20];
        EXPECT_NEAR(first.x, -hw, 1e-9);
        EXPECT_NEAR(last.x, hw, 1e-6);
        EXPECT_NEAR(length(first - (keel - Vec3{hw, 0, 0})), 0, 1e-6) << i;
        EXPECT_NEAR(length(last - (keel + Vec3{hw, 0, 0})), 0, 1e-6) << i;
        EXPECT_NEAR(top.x, 0, 1e-8);
        EXPECT_NEAR(length(top - keel), height, 1e-6) << i;
        // Above the keel: farther from the convergence point than the keel point.
        EXPECT_GT(length(top), length(keel)) << i;
    }

    // The wing: row 0 is the first B station, row 15 closes on line A12's point; the top wing
    // joins it along row 0.
    const ScenePart& wing = part("right wing");
    const ScenePart& top_wing = part("right top wing");
    for (std::size_t s = 0; s <= 40; ++s) {
        const Vec3& closing = wing.points[15 * 41 + s];
        EXPECT_EQ(closing, (Vec3{hw, p.A.y[13] / 100.0, -p.A.x[13] / 100.0})) << s;
        EXPECT_EQ(top_wing.points[s], wing.points[s]) << s;
    }
    // Line A1's point begins the top wing's arc (row 1).
    EXPECT_NEAR(top_wing.points[41].y, p.A.y[2] / 100.0, 1e-6);
    EXPECT_NEAR(top_wing.points[41].z, -p.A.x[2] / 100.0, 1e-6);

    // Line A1 ends at the centre point moved T back towards the middle; a line without brake
    // starts at the convergence point, shifted.
    bool standard = GetParam().bridling == 0;
    const ScenePart& a_lines = part("right A lines");
    const Vec3& a1_end = a_lines.points[standard ? 1 : 3];
    EXPECT_NEAR(a1_end.x, hw - dims.T / 100, 1e-7);
    EXPECT_NEAR(a1_end.y, p.A.y[0] / 100.0, 1e-7);
    EXPECT_NEAR(a1_end.z, -p.A.x[0] / 100.0, 1e-7);
    EXPECT_EQ(a_lines.points[0], (Vec3{hw, 0, 0}));
    // The B lines end at the outer end of their wing station, on the wing's edge (column 40).
    const ScenePart& b_lines = part("right B lines");
    const Vec3& b1_tip = b_lines.points[standard ? 1 : 3];
    EXPECT_NEAR(length(b1_tip - wing.points[40]), 0, 1e-6);
    const Vec3& b6_tip = b_lines.points.back();
    EXPECT_NEAR(length(b6_tip - wing.points[5 * 41 + 40]), 0, 1e-6);
}

// The centre panel and the nose face outward: every triangle, taken in its given order, turns
// its normal away from the middle of the cross-section it lies at (the nose is a half tube bent
// round the front of the arch, so only there is its inside plain), the panel's also away from
// the middle of the whole panel, and so does the normal the writers store at each point. A
// sweep turned inside out would be lit from within in every viewer that lights by the winding,
// whatever the golden files say.
TEST_P(KiteSceneTest, TheBodyFacesOutward) {
    constexpr std::size_t ring = 21; // cross-section points of both sweeps
    for (const char* name : {"centre panel", "nose"}) {
        const ScenePart& body = part(name);
        ASSERT_EQ(body.points.size() % ring, 0u) << name;
        // The middle of each cross-section, and of the whole part.
        std::vector<Vec3> ring_middle(body.points.size() / ring);
        Vec3 middle;
        for (std::size_t k = 0; k < body.points.size(); ++k) {
            ring_middle[k / ring] = ring_middle[k / ring] + (1.0 / ring) * body.points[k];
            middle = middle + body.points[k];
        }
        middle = (1.0 / static_cast<double>(body.points.size())) * middle;
        const bool whole = std::string(name) == "centre panel";
        std::size_t inward = 0;
        std::size_t checked = 0;
        for (std::size_t t = 0; t + 2 < body.indices.size(); t += 3) {
            const std::uint32_t first = body.indices[t];
            const Vec3& a = body.points[first];
            const Vec3& b = body.points[body.indices[t + 1]];
            const Vec3& c = body.points[body.indices[t + 2]];
            const Vec3 n = cross(b - a, c - a);
            const Vec3 centroid = (1.0 / 3) * (a + b + c);
            ++checked;
            bool out = dot(n, centroid - ring_middle[first / ring]) > 0 &&
                       (!whole || dot(n, centroid - middle) > 0);
            inward += out ? 0 : 1;
        }
        EXPECT_EQ(inward, 0u) << name << ": of " << checked << " triangles";
        EXPECT_EQ(checked, whole ? 2u * 11 * 20 : 2u * 20 * 20) << name;
        const std::vector<Vec3> normals = vertex_normals(body);
        ASSERT_EQ(normals.size(), body.points.size()) << name;
        for (std::size_t k = 0; k < body.points.size(); ++k) {
            ASSERT_GT(dot(normals[k], body.points[k] - ring_middle[k / ring]), 0)
                << name << " point " << k;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Modes, KiteSceneTest, ::testing::ValuesIn(mode_cases),
                         [](const auto& info) { return std::string(info.param.name); });

// The triangles Coin makes of the two Extrusion nodes of the VRML scene.
void collect_vertex(void* data, SoCallbackAction*, const SoPrimitiveVertex* v1,
                    const SoPrimitiveVertex* v2, const SoPrimitiveVertex* v3) {
    auto* points = static_cast<std::vector<Vec3>*>(data);
    for (const SoPrimitiveVertex* v : {v1, v2, v3}) {
        SbVec3f p = v->getPoint();
        points->push_back({p[0], p[1], p[2]});
    }
}

std::vector<Vec3> coin_extrusion_points(const std::string& vrml) {
    SoDB::init();
    SoInput input;
    input.setBuffer(vrml.data(), vrml.size());
    SoSeparator* root = SoDB::readAll(&input);
    std::vector<Vec3> points;
    if (root == nullptr) {
        return points;
    }
    root->ref();
    SoCallbackAction action;
    action.addTriangleCallback(SoVRMLExtrusion::getClassTypeId(), collect_vertex, &points);
    action.apply(root);
    root->unref();
    return points;
}

double nearest(const Vec3& p, const std::vector<Vec3>& among) {
    double best = INFINITY;
    for (const Vec3& q : among) {
        best = std::min(best, length(p - q));
    }
    return best;
}

// Our sweep of the centre panel and the nose puts every point where a VRML browser puts it,
// and the browser makes no point that our sweep lacks.
TEST(SweepTest, ExtrusionsAgreeWithCoin) {
    for (int bridling : {0, 1}) {
        StartUpDesign d(bridling, '.');
        KiteScene scene = build_scene(d.design.state());
        std::vector<Vec3> coin = coin_extrusion_points(vrml_text(scene));
        ASSERT_FALSE(coin.empty());
        std::vector<Vec3> ours = scene.find("centre panel")->points;
        const auto& nose = scene.find("nose")->points;
        ours.insert(ours.end(), nose.begin(), nose.end());
        // Coin works in single precision.
        for (const Vec3& p : ours) {
            ASSERT_LT(nearest(p, coin), 2e-6) << p.x << " " << p.y << " " << p.z;
        }
        for (std::size_t k = 0; k < coin.size(); k += 7) {
            ASSERT_LT(nearest(coin[k], ours), 2e-6) << k;
        }
    }
}

} // namespace
} // namespace dir5
