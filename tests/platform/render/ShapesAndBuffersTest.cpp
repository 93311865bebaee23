/*
 * Checks the geometry and buffer helpers behind drawing by their numbers, with no window opened.
 * The shape tests place a renderer through Make, ask it for its Parts and push known points of the
 * unit mesh through each part's model matrix, so position, rotation, centre and size are tested
 * together. The remaining tests call mesh building, particle quads, row flipping, PNG writing and
 * path checks directly, without a world.
 */
#include <cmath>

#include <gtest/gtest.h>

#include "platform/math/Quaternion.h"
#include "platform/render/ParticleQuads.h"
#include "platform/render/Screenshot.h"
#include "platform/render/ShapeRenderer.h"
#include "platform/render/SpriteTextures.h"
#include "platform/render/UnitMeshes.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/Transform.h"
#include "tests/support/WorldFixture.h"

namespace velm::test {
namespace {

using platform::ShapeRenderer;
using platform::ShapeType;
using platform::UnitMesh;
using platform::Vector3;

class ShapeRendererTest : public WorldFixture {
  protected:
    // Each call adds a new object at x = 10, away from the origin, so a matrix that lost its
    // translation would give visibly wrong points. Shapes made earlier in a test stay in the
    // world.
    ShapeRenderer& Make(ShapeType shape, const Vector3& size) {
        auto& go = SceneObject::Create("Shape");
        go.transform().position({10, 0, 0});
        auto& renderer = go.AddComponent<ShapeRenderer>();
        renderer.shape = shape;
        renderer.size = size;
        return renderer;
    }
    using SceneObject = platform::SceneObject;
};

TEST_F(ShapeRendererTest, SimpleShapesAreOneUnitMeshScaledToTheirSize) {
    const std::pair<ShapeType, UnitMesh> cases[] = {{ShapeType::Box, UnitMesh::Cube},
                                                    {ShapeType::Sphere, UnitMesh::Sphere},
                                                    {ShapeType::Cylinder, UnitMesh::Cylinder}};
    for (auto [shape, mesh] : cases) {
        ShapeRenderer& renderer = Make(shape, {2, 3, 4});
        // Offset on y alone, which gives the corner as 10 + 2/2 = 11, 0 + 1 + 3/2 = 2.5 and 0 +
        // 4/2 = 2.
        renderer.center = {0, 1, 0};
        const auto parts = renderer.Parts();
        // An assertion that ends the test, since the checks below index the first part.
        ASSERT_EQ(parts.size(), 1u) << platform::ToString(shape);
        EXPECT_EQ(parts[0].mesh, mesh);
        // The unit mesh's corner (0.5, 0.5, 0.5) lands at position + center + size / 2.
        EXPECT_EQ(parts[0].model.MultiplyPoint3x4({0.5f, 0.5f, 0.5f}), Vector3(11, 2.5f, 2));
    }
}

TEST_F(ShapeRendererTest, ACapsuleIsABodyBetweenTwoRoundEnds) {
    ShapeRenderer& capsule = Make(ShapeType::Capsule, {1, 4, 1});
    capsule.transform().rotation(platform::Quaternion::Euler(0, 0, 90));  // lying along -x
    const auto parts = capsule.Parts();
    ASSERT_EQ(parts.size(), 3u);
    EXPECT_EQ(parts[0].mesh, UnitMesh::Cylinder);
    // MultiplyVector ignores translation, so this is purely the body's length and direction: the
    // unit height becomes 3 and turns from +y to -x.
    EXPECT_EQ(parts[0].model.MultiplyVector({0, 1, 0}), Vector3(-3, 0, 0));  // body 4 - 1 long
    // Round ends of diameter 1, centred where the body ends: the tips reach 2 from the centre.
    EXPECT_EQ(parts[1].mesh, UnitMesh::Sphere);
    // The +y end comes first. Its centre is 1.5 along the capsule, at x = 8.5 after the turn, and
    // its radius of 0.5 brings the tip to 8. The other end mirrors this at 11.5 + 0.5 = 12.
    EXPECT_EQ(parts[1].model.MultiplyPoint3x4({0, 0.5f, 0}), Vector3(8, 0, 0));
    EXPECT_EQ(parts[2].model.MultiplyPoint3x4({0, -0.5f, 0}), Vector3(12, 0, 0));

    // Shorter than wide: only the (squashed) ends remain.
    ShapeRenderer& squat = Make(ShapeType::Capsule, {2, 1, 2});
    const auto squatParts = squat.Parts();
    ASSERT_EQ(squatParts.size(), 2u);
    // The tip stops at half the height, 0.5, although the width alone would give a radius of 1.
    EXPECT_EQ(squatParts[0].model.MultiplyPoint3x4({0, 0.5f, 0}), Vector3(10, 0.5f, 0));
}

TEST(UnitMeshTest, MeshesFitTheUnitCubeWithUnitOutwardNormalsAndValidIndices) {
    for (UnitMesh mesh : {UnitMesh::Cube, UnitMesh::Sphere, UnitMesh::Cylinder}) {
        const platform::MeshData data = platform::BuildUnitMesh(mesh);
        ASSERT_FALSE(data.indices.empty());
        EXPECT_EQ(data.indices.size() % 3, 0u);
        // Checked before any vertex is used: an index equal to the vertex count is already out of
        // range.
        for (std::uint32_t i : data.indices)
            ASSERT_LT(i, data.vertices.size());
        float extent = 0;
        for (const auto& v : data.vertices) {
            for (int axis = 0; axis < 3; ++axis)
                extent = std::max(extent, std::fabs(v.position[axis]));
            EXPECT_NEAR(v.normal.magnitude(), 1.0f, 1e-5f);
            // Outward: the normal never points back towards the centre.
            EXPECT_GE(Vector3::Dot(v.normal, v.position), -1e-6f);
        }
        // The maximum runs over all three axes together, so a mesh must reach 0.5 on at least one
        // of them and pass it on none.
        EXPECT_NEAR(extent, 0.5f, 1e-6f);
    }
}

TEST(ParticleQuadsTest, EachParticleBecomesACameraFacingSquareOfItsSize) {
    std::vector<platform::Particle> particles(2);
    particles[0].position = {1, 2, 3};
    particles[0].size = 2;
    particles[0].color = platform::Color::red;
    particles[1].size = 0;  // invisible: left out
    std::vector<platform::ParticleVertex> vertices;
    // Quads are appended, so the vector starts empty here and the first particle's corners begin
    // at index 0.
    platform::AppendParticleQuads(particles, Vector3::right, Vector3::up, vertices);
    // One visible particle gives two triangles of three vertices, without an index buffer. Size 2
    // means 1 to each side along right and up: x runs from 0 to 2, y from 1 to 3, and z stays 3.
    ASSERT_EQ(vertices.size(), 6u);
    EXPECT_EQ(vertices[0].position, Vector3(0, 1, 3));  // bottom-left
    EXPECT_EQ(vertices[2].position, Vector3(2, 3, 3));  // top-right
    EXPECT_EQ(vertices[2].uv, platform::Vector2(1, 1));
    EXPECT_EQ(vertices[5].color, platform::Color::red);
}

TEST(ScreenshotTest, FlipRowsTurnsTheImageUpsideDown) {
    // 2 x 3 pixels, one channel: rows {1,2} {3,4} {5,6}.
    std::vector<std::uint8_t> pixels{1, 2, 3, 4, 5, 6};
    // Rows swap as whole blocks: the middle one stays put and the pixels within a row keep their
    // order.
    platform::FlipRows(pixels, 2, 3, 1);
    EXPECT_EQ(pixels, (std::vector<std::uint8_t>{5, 6, 3, 4, 1, 2}));
    std::vector<std::uint8_t> tooShort{1, 2};
    platform::FlipRows(tooShort, 2, 3, 1);  // left alone, never read past the end
    EXPECT_EQ(tooShort, (std::vector<std::uint8_t>{1, 2}));
    std::string error;
    EXPECT_FALSE(platform::WritePng("/nonexistent-dir/x.png", {0, 0, 0}, 1, 1, error));
    EXPECT_EQ(error, "cannot write '/nonexistent-dir/x.png'");
}

TEST(SpriteTexturesTest, OnlyPathsInsideTheSpritesFolderAreAccepted) {
    EXPECT_TRUE(platform::SpriteTextures::IsSafeRelativePath("ore/gold.png"));
    EXPECT_TRUE(platform::SpriteTextures::IsSafeRelativePath("coin.png"));
    // The last path starts inside a folder but still climbs out: the first .. returns to the root
    // and the second leaves it.
    for (const char* bad : {"", "/etc/passwd", "../secret.png", "ore/../../x.png"})
        EXPECT_FALSE(platform::SpriteTextures::IsSafeRelativePath(bad)) << bad;
}

}  // namespace
}  // namespace velm::test
