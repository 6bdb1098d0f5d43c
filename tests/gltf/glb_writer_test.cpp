// The .glb file read back by Assimp: every part a mesh of its own with its points, triangles or
// lines, normals on the surfaces, the scene's colours; and a failed scene writes nothing.
#include "gltf/glb_writer.h"

#include <gtest/gtest.h>

#include <assimp/Importer.hpp>
#include <assimp/material.h>
#include <assimp/scene.h>

#include <cstring>
#include <set>
#include <sstream>

#include "model/arithmetic_failure.h"
#include "model/design.h"
#include "tests/files/file_helpers.h"

namespace dir5 {
namespace {

KiteScene start_up_scene(int bridling) {
    NullSurface surface;
    Design design(surface, '.');
    design.load();
    if (bridling == 1) {
        design.select_bridling(1);
        design.paint();
    }
    return build_scene(design.state());
}

class GlbReadBackTest : public ::testing::TestWithParam<int> {};

TEST_P(GlbReadBackTest, AssimpReadsEveryPartAsWritten) {
    KiteScene scene = start_up_scene(GetParam());
    ASSERT_FALSE(scene.failure);
    std::string bytes = glb_bytes(scene);
    ASSERT_EQ(bytes.compare(0, 4, "glTF"), 0);
    std::uint32_t total = 0;
    std::memcpy(&total, bytes.data() + 8, 4);
    EXPECT_EQ(total, bytes.size());

    Assimp::Importer importer;
    const aiScene* read = importer.ReadFileFromMemory(bytes.data(), bytes.size(), 0, "glb");
    ASSERT_NE(read, nullptr) << importer.GetErrorString();
    ASSERT_EQ(read->mNumMeshes, scene.parts.size());
    ASSERT_EQ(read->mRootNode->mNumChildren, scene.parts.size());
    for (unsigned k = 0; k < read->mNumMeshes; ++k) {
        const ScenePart& part = scene.parts[k];
        const aiMesh* mesh = read->mMeshes[k];
        EXPECT_EQ(read->mRootNode->mChildren[k]->mName.C_Str(), part.name);
        ASSERT_EQ(mesh->mNumVertices, part.points.size()) << part.name;
        bool lines = part.primitive == Primitive::lines;
        EXPECT_EQ(mesh->mPrimitiveTypes, lines ? aiPrimitiveType_LINE : aiPrimitiveType_TRIANGLE)
            << part.name;
        EXPECT_EQ(mesh->mNumFaces, lines ? part.segment_count() : part.triangle_count())
            << part.name;
        EXPECT_EQ(mesh->HasNormals(), !lines) << part.name;
        for (unsigned v = 0; v < mesh->mNumVertices; ++v) {
            const aiVector3D& p = mesh->mVertices[v];
            ASSERT_EQ(p.x, static_cast<float>(part.points[v].x)) << part.name << " " << v;
            ASSERT_EQ(p.y, static_cast<float>(part.points[v].y)) << part.name << " " << v;
            ASSERT_EQ(p.z, static_cast<float>(part.points[v].z)) << part.name << " " << v;
        }
        for (unsigned f = 0; f < mesh->mNumFaces; ++f) {
            unsigned corners = lines ? 2 : 3;
            ASSERT_EQ(mesh->mFaces[f].mNumIndices, corners);
            for (unsigned c = 0; c < corners; ++c) {
                ASSERT_EQ(mesh->mFaces[f].mIndices[c], part.indices[corners * f + c]);
            }
        }
        // The colour of the part as the VRML scene gives it.
        aiColor4D base;
        ASSERT_EQ(read->mMaterials[mesh->mMaterialIndex]->Get(AI_MATKEY_BASE_COLOR, base),
                  aiReturn_SUCCESS);
        EXPECT_FLOAT_EQ(base.r, static_cast<float>(part.material.diffuse.r)) << part.name;
        EXPECT_FLOAT_EQ(base.b, static_cast<float>(part.material.diffuse.b)) << part.name;
        aiColor3D glow;
        ASSERT_EQ(read->mMaterials[mesh->mMaterialIndex]->Get(AI_MATKEY_COLOR_EMISSIVE, glow),
                  aiReturn_SUCCESS);
        EXPECT_FLOAT_EQ(glow.g, static_cast<float>(part.material.emissive.g)) << part.name;
    }
    // The canopy body, the wings and the lines (Assimp adds a default material of its own).
    std::set<unsigned> used;
    for (unsigned k = 0; k < read->mNumMeshes; ++k) {
        used.insert(read->mMeshes[k]->mMaterialIndex);
    }
    EXPECT_EQ(used.size(), 3u);
}

INSTANTIATE_TEST_SUITE_P(Modes, GlbReadBackTest, ::testing::Values(0, 1),
                         [](const auto& info) { return info.param == 1 ? "cascade" : "standard"; });

// The file of the start-up design in both modes, byte for byte as reviewed: any change of
// what is written (the order of the parts, a number's last digit) shows here. With
// DIR5_UPDATE_GOLDEN set the golden file is written instead, for a reviewed change.
TEST_P(GlbReadBackTest, TheStartUpFileIsTheGoldenOne) {
    const std::string bytes = glb_bytes(start_up_scene(GetParam()), "Vesk_VAZ_calculator");
    const std::string golden =
        std::string(DIR5_TEST_DATA) +
        (GetParam() == 1 ? "/gltf/start_up_cascade.glb" : "/gltf/start_up_standard.glb");
    const std::string read = testing::golden_bytes(golden, bytes);
    ASSERT_FALSE(read.empty()) << golden;
    EXPECT_TRUE(read == bytes) << "the file differs from " << golden;
}

TEST(GlbFailureTest, AFailedSceneWritesNothing) {
    NullSurface surface;
    Design design(surface, '.');
    design.load();
    DesignState state = design.state();
    state.planform.B.text = "0.00";
    KiteScene scene = build_scene(state);
    ASSERT_TRUE(scene.failure);
    std::ostringstream out;
    EXPECT_THROW(write_glb(scene, out), ArithmeticFailure);
    EXPECT_TRUE(out.str().empty());
}

} // namespace
} // namespace dir5
