// The scene read back by a real VRML 2.0 parser (Coin3D): no read error, and every node,
// coordinate and face where the scene put it.
#include <gtest/gtest.h>

#include <Inventor/SoDB.h>
#include <Inventor/SoInput.h>
#include <Inventor/VRMLnodes/SoVRMLColor.h>
#include <Inventor/VRMLnodes/SoVRMLCoordinate.h>
#include <Inventor/VRMLnodes/SoVRMLExtrusion.h>
#include <Inventor/VRMLnodes/SoVRMLIndexedFaceSet.h>
#include <Inventor/VRMLnodes/SoVRMLIndexedLineSet.h>
#include <Inventor/VRMLnodes/SoVRMLShape.h>
#include <Inventor/VRMLnodes/SoVRMLTransform.h>
#include <Inventor/actions/SoSearchAction.h>
#include <Inventor/errors/SoReadError.h>
#include <Inventor/nodes/SoSeparator.h>

#include <string>
#include <vector>

#include "tests/vrml/scene_fixture.h"

namespace dir5 {
namespace {

// What the parser made of one Shape's geometry.
struct ReadShape {
    // Coin's own name for the geometry's class, such as "VRMLExtrusion". The counts of the other
    // kinds of geometry stay 0 and still take part in the comparison.
    std::string type;
    int cross_section = 0; // Extrusion
    int spine = 0;
    int orientation = 0;
    // Entries of the coordinate node, not uses of them: a point shared by several faces counts
    // once.
    int points = 0; // indexed sets
    // For a line set these are its polylines.
    int polygons = 0;
    int colours = 0;
    bool operator==(const ReadShape&) const = default;
};

// GoogleTest prints shapes with this when the comparison of the shape lists fails.
std::ostream& operator<<(std::ostream& out, const ReadShape& s) {
    return out << s.type << " cs " << s.cross_section << " spine " << s.spine << " orientation "
               << s.orientation << " points " << s.points << " polygons " << s.polygons
               << " colours " << s.colours;
}

// When the parser returns no root, only the errors are filled in; errors can also come with a
// root.
struct ReadScene {
    bool root = false;
    std::vector<std::string> errors;
    int transforms = 0;
    std::vector<ReadShape> shapes;
};

// Coin calls this for a read error; data is the errors vector that read_scene registered. The text
// is copied into a string, so it outlives the error object.
void collect_error(const SoError* error, void* data) {
    static_cast<std::vector<std::string>*>(data)->push_back(error->getDebugString().getString());
}

// Nodes come in the order the search meets them in the scene, which the expected shape list relies
// on. The pointers are borrowed and hold only while the root is referenced.
template <typename Node> std::vector<Node*> all_of(SoNode* root) {
    SoSearchAction search;
    search.setType(Node::getClassTypeId());
    // By default the search stops at the first match.
    search.setInterest(SoSearchAction::ALL);
    search.apply(root);
    std::vector<Node*> nodes;
    for (int k = 0; k < search.getPaths().getLength(); ++k) {
        nodes.push_back(static_cast<Node*>(search.getPaths()[k]->getTail()));
    }
    return nodes;
}

// Counts the -1 end markers, so 0 1 -1 2 3 -1 gives 2. A last run without its -1 is not counted.
int polygons(const SoMFInt32& index) {
    int count = 0;
    for (int k = 0; k < index.getNum(); ++k) {
        count += index[k] == -1 ? 1 : 0;
    }
    return count;
}

// SoInput reads the caller's text in place, so the text must stay alive until readAll returns.
ReadScene read_scene(const std::string& text) {
    SoDB::init();
    ReadScene scene;
    SoReadError::setHandlerCallback(collect_error, &scene.errors);
    SoInput input;
    input.setBuffer(text.data(), text.size());
    SoSeparator* root = SoDB::readAll(&input);
    // The handler is global to Coin and points into this call's local scene, so it is removed
    // before any return.
    SoReadError::setHandlerCallback(nullptr, nullptr);
    if (root == nullptr) {
        return scene;
    }
    scene.root = true;
    // readAll returns a root with no references; without this one, the search's own ref and unref
    // would delete the tree. The matching unref frees it once the counts are taken.
    root->ref();
    scene.transforms = static_cast<int>(all_of<SoVRMLTransform>(root).size());
    for (SoVRMLShape* shape : all_of<SoVRMLShape>(root)) {
        ReadShape read;
        SoNode* geometry = shape->geometry.getValue();
        read.type = geometry->getTypeId().getName().getString();
        // A geometry of another class keeps its type name with zero counts, and so shows up as a
        // mismatch.
        if (auto* e = dynamic_cast<SoVRMLExtrusion*>(geometry)) {
            read.cross_section = e->crossSection.getNum();
            read.spine = e->spine.getNum();
            read.orientation = e->orientation.getNum();
        } else if (auto* f = dynamic_cast<SoVRMLIndexedFaceSet*>(geometry)) {
            read.points = static_cast<SoVRMLCoordinate*>(f->coord.getValue())->point.getNum();
            read.polygons = polygons(f->coordIndex);
        } else if (auto* l = dynamic_cast<SoVRMLIndexedLineSet*>(geometry)) {
            read.points = static_cast<SoVRMLCoordinate*>(l->coord.getValue())->point.getNum();
            read.polygons = polygons(l->coordIndex);
            read.colours = static_cast<SoVRMLColor*>(l->color.getValue())->color.getNum();
        }
        scene.shapes.push_back(read);
    }
    root->unref();
    return scene;
}

TEST(CoinReadTest, StartUpScenesReadWithoutErrorInBothModes) {
    for (int bridling : {0, 1}) {
        testing::StartUpDesign d(bridling, '.');
        ReadScene scene = read_scene(vrml_scene(d.design.state()));
        ASSERT_TRUE(scene.root) << "bridling " << bridling;
        // The message is evaluated only when the check fails, so front() is never called on an
        // empty vector.
        EXPECT_TRUE(scene.errors.empty()) << scene.errors.front();
        // The world and its ten sections.
        EXPECT_EQ(scene.transforms, 11);
        int main_points = bridling == 1 ? 36 : 24;
        int wing_points = bridling == 1 ? 18 : 12;
        // Each line has two points of its own and one colour: 24 points make 12 lines and 12
        // colours.
        auto lines = [](int points) {
            return ReadShape{"VRMLIndexedLineSet", 0, 0, 0, points, points / 2, points / 2};
        };
        // Compared position by position, so the order of the sections counts as well as their
        // sizes.
        std::vector<ReadShape> expected = {
            {"VRMLExtrusion", 21, 12, 12, 0, 0, 0},
            {"VRMLExtrusion", 21, 21, 21, 0, 0, 0},
            lines(main_points),
            lines(main_points),
            lines(wing_points),
            lines(wing_points),
            {"VRMLIndexedFaceSet", 0, 0, 0, 656, 600, 0},
            {"VRMLIndexedFaceSet", 0, 0, 0, 656, 600, 0},
            {"VRMLIndexedFaceSet", 0, 0, 0, 902, 840, 0},
            {"VRMLIndexedFaceSet", 0, 0, 0, 902, 840, 0},
        };
        EXPECT_EQ(scene.shapes, expected) << "bridling " << bridling;
    }
}

// The check itself: a scene cut short is reported by the parser.
TEST(CoinReadTest, CutShortSceneIsAReadError) {
    testing::StartUpDesign d(0, '.');
    std::string scene = vrml_scene(d.design.state());
    ReadScene cut = read_scene(scene.substr(0, scene.size() / 2));
    // Either sign of the cut is enough: no root at all, or a root with at least one error
    // reported.
    EXPECT_FALSE(cut.root && cut.errors.empty());
}

} // namespace
} // namespace dir5
