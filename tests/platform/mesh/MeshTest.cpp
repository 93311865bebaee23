/*
 * Follows a mesh from its file to the point of being drawn: loading by name, the checks made when
 * vertices and triangles are set, the renderer that reads its mesh through the filter on the same
 * object, and the queue of draw calls. Bad input throws nothing here; it gives null, false or an
 * empty result along with a message. LoadMeshFile hands its message back through a string, while
 * Meshes and Mesh write to the log, which the tests read as log_.
 */
#include "platform/mesh/Mesh.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/core/StaticReset.h"
#include "platform/mesh/Graphics.h"
#include "platform/mesh/MeshFilter.h"
#include "platform/mesh/MeshLoader.h"
#include "platform/mesh/MeshRenderer.h"
#include "platform/mesh/Meshes.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/Transform.h"
#include "tests/support/TempFolder.h"
#include "tests/support/WorldFixture.h"

namespace velm::test {
namespace {

using platform::Vector3;

class MeshTest : public WorldFixture {};

TEST_F(MeshTest, TheGltfPyramidLoadsWithItsCountsAndBounds) {
    // Four sides of three corners each and a base of four corners: 16 vertices; the sides are
    // one sub-mesh of 4 triangles, the base another of 2.
    platform::Mesh* pyramid = platform::Meshes::Load("Pyramid");
    ASSERT_NE(pyramid, nullptr) << (log_.Errors().empty() ? "" : log_.Errors()[0]);
    EXPECT_EQ(pyramid->name(), "Pyramid");
    EXPECT_EQ(pyramid->vertexCount(), 16);
    EXPECT_EQ(pyramid->normals().size(), 16u);
    ASSERT_EQ(pyramid->subMeshCount(), 2);
    EXPECT_EQ(pyramid->GetIndexCount(0), 12u);
    EXPECT_EQ(pyramid->GetIndexCount(1), 6u);
    // The whole-mesh list joins both sub-meshes: 12 + 6 indices.
    EXPECT_EQ(pyramid->triangles().size(), 18u);
    EXPECT_EQ(pyramid->bounds().min(), Vector3(-0.5f, 0, -0.5f));
    EXPECT_EQ(pyramid->bounds().max(), Vector3(0.5f, 1, 0.5f));
    EXPECT_EQ(platform::Meshes::Load("Pyramid"), pyramid);  // loaded once
    EXPECT_TRUE(log_.Errors().empty());
}

TEST_F(MeshTest, UnreadableMeshesGiveOneErrorEach) {
    TempFolder folder;
    const auto broken = folder.path() / "Broken.gltf";
    // The JSON breaks off inside an open array, so parsing must fail. The temporary stream closes
    // at the end of this statement, which puts the text on disk before the load.
    std::ofstream(broken) << "{\"asset\": {\"version\": \"2.0\"}, \"meshes\": [";
    std::string error;
    EXPECT_EQ(platform::LoadMeshFile(broken, error), nullptr);
    // rfind with position 0 can only match at the start, so this checks that the message begins
    // with the file's path.
    EXPECT_EQ(error.rfind(broken.string() + ": ", 0), 0u) << error;
    EXPECT_EQ(platform::LoadMeshFile(folder.path() / "Missing.gltf", error), nullptr);
    EXPECT_FALSE(error.empty());

    EXPECT_EQ(platform::Meshes::Load("NoSuchMesh"), nullptr);
    // Asking again for a name that failed must not log again: the three calls to Load leave two
    // errors.
    EXPECT_EQ(platform::Meshes::Load("NoSuchMesh"), nullptr);
    EXPECT_EQ(platform::Meshes::Load("../scenes/Game"), nullptr);
    ASSERT_EQ(log_.Errors().size(), 2u);
    EXPECT_EQ(log_.Errors()[1], "[Meshes] \"../scenes/Game\" is not a mesh name");
}

TEST_F(MeshTest, TrianglesMustNameVertices) {
    platform::Mesh mesh("Quad");
    // Three vertices make 0 to 2 the valid indices.
    mesh.vertices({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}});
    EXPECT_TRUE(mesh.SetTriangles({0, 1, 2}, 0));
    EXPECT_FALSE(mesh.SetTriangles({0, 1, 3}, 0));
    EXPECT_FALSE(mesh.SetTriangles({0, 1}, 0));
    EXPECT_FALSE(mesh.SetTriangles({0, 1, 2}, 1));
    EXPECT_TRUE(mesh.GetTriangles(5).empty());
    // The three rejected calls above left the first triangle in place.
    EXPECT_EQ(mesh.GetIndexCount(0), 3u);
    mesh.vertices({{0, 0, 0}});  // the old triangles no longer fit
    EXPECT_EQ(mesh.GetIndexCount(0), 0u);
    EXPECT_EQ(log_.Errors(),
              (std::vector<std::string>{"[Mesh] Quad: triangle index 3 names no vertex",
                                        "[Mesh] Quad: the triangle index count must be a multiple of three",
                                        "[Mesh] Quad: no sub-mesh 1", "[Mesh] Quad: no sub-mesh 5",
                                        "[Mesh] Quad: triangles dropped, they name vertices that are gone"}));
}

TEST_F(MeshTest, RenderersFindTheirFiltersMeshAndItsWorldBox) {
    platform::SceneObject& o = platform::SceneObject::Create("Pyramid");
    o.transform().position(Vector3(10, 0, 0));
    o.transform().localScale(Vector3(2, 2, 2));
    auto& renderer = o.AddComponent<platform::MeshRenderer>();
    // The renderer is added before the filter, so it has to find the filter later and not just
    // once when it is added.
    EXPECT_EQ(renderer.mesh(), nullptr);
    o.AddComponent<platform::MeshFilter>().sharedMesh(platform::Meshes::Load("Pyramid"));
    ASSERT_NE(renderer.mesh(), nullptr);
    // The pyramid's own box runs from (-0.5, 0, -0.5) to (0.5, 1, 0.5). Scaling by 2 and then
    // moving by 10 along x gives (9, 0, -1) to (11, 2, 1).
    EXPECT_EQ(renderer.bounds().min(), Vector3(9, 0, -1));
    EXPECT_EQ(renderer.bounds().max(), Vector3(11, 2, 1));
    renderer.sharedMaterials({{platform::Color::red}, {platform::Color::blue}});
    EXPECT_EQ(renderer.MaterialFor(1).color, platform::Color::blue);
    // An index past the end of the two materials falls back to the last one.
    EXPECT_EQ(renderer.MaterialFor(4).color, platform::Color::blue);
    // A mesh that goes away reads as none.
    platform::StaticReset::ResetAll();
    EXPECT_EQ(renderer.mesh(), nullptr);
}

TEST_F(MeshTest, DrawMeshCallsLastOneFrame) {
    platform::Mesh mesh("Tri");
    platform::Graphics::DrawMesh(mesh, platform::Matrix4x4::identity, {platform::Color::green}, 3);
    ASSERT_EQ(platform::Graphics::Queued().size(), 1u);
    EXPECT_EQ(platform::Graphics::Queued()[0].layer, 3);
    EXPECT_TRUE(platform::Graphics::Queued()[0].forAllCameras);
    // The frame empties the queue, so a mesh that should stay visible has to be drawn again each
    // frame.
    Frames(1);
    EXPECT_TRUE(platform::Graphics::Queued().empty());
}

}  // namespace
}  // namespace velm::test
