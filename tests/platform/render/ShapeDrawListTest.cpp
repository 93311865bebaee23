// What the renderer decides to draw, without a window: shapes whose world box touches the view are
// kept and the others left out, the boxes follow every kind of move, and round shapes get the
// level of detail their size on the screen asks for.

#include <functional>

#include <gtest/gtest.h>

#include "platform/camera/Camera.h"
#include "platform/camera/RenderSettings.h"
#include "platform/device/Screen.h"
#include "platform/math/Quaternion.h"
#include "platform/render/LevelOfDetail.h"
#include "platform/render/ShapeDrawList.h"
#include "platform/render/UnitMeshes.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/Transform.h"
#include "tests/support/WorldFixture.h"

namespace velm::test {
namespace {

using platform::Quaternion;
using platform::SceneObject;
using platform::ShapeDrawList;
using platform::ShapeRenderer;
using platform::ShapeType;
using platform::UnitMesh;
using platform::Vector3;

class ShapeDrawListTest : public WorldFixture {
  protected:
    // 90 degrees on a square screen from the origin along +z, near 1, far 100: the view is
    // |x| <= z, |y| <= z, 1 <= z <= 100.
    void SetUp() override {
        WorldFixture::SetUp();
        platform::Screen::SetSize(1000, 1000);
        camera_ = &SceneObject::Create("Camera").AddComponent<platform::Camera>();
        camera_->fieldOfView(90);
        camera_->nearClipPlane(1);
        camera_->farClipPlane(100);
    }
    ShapeRenderer& Shape(const char* name, ShapeType type, const Vector3& position, const Vector3& size) {
        auto& go = SceneObject::Create(name);
        go.transform().position(position);
        auto& shape = go.AddComponent<ShapeRenderer>();
        shape.shape = type;
        shape.size = size;
        return shape;
    }
    const ShapeDrawList& Collect(const platform::SceneDrawOptions& options = {}) {
        list_.Collect(*camera_, options);
        return list_;
    }
    // The models of the drawn parts, to find a shape among them by where its centre went.
    bool Drawn(const ShapeRenderer& shape) {
        const Vector3 centre = shape.transform().TransformPoint(shape.center);
        for (const auto* draws : {&list_.opaque, &list_.transparent})
            for (const auto& draw : *draws)
                if (draw.model.MultiplyPoint3x4(Vector3::zero) == centre) return true;
        return false;
    }
    platform::Camera* camera_ = nullptr;
    ShapeDrawList list_;
};

TEST_F(ShapeDrawListTest, ShapesWhoseBoxesTouchTheViewAreDrawnAndTheOthersLeftOut) {
    // A box of size 2 whose corner (-5, y, 5) lies on the left plane x = -z touches the view; a
    // sphere of size 2 is bounded by the same box, so it is kept on the same terms (a cheap
    // test that may keep a round shape near a corner of the view, never drop a visible one).
    struct Case {
        const char* name;
        ShapeType type;
        Vector3 position;
        bool drawn;
    };
    const Case cases[] = {
        {"box in the middle", ShapeType::Box, {0, 0, 10}, true},
        {"box touching the left edge", ShapeType::Box, {-6, 0, 4}, true},
        {"box beyond the left edge", ShapeType::Box, {-6.05f, 0, 4}, false},
        {"sphere touching the right edge", ShapeType::Sphere, {6, 0, 4}, true},
        {"sphere beyond the right edge", ShapeType::Sphere, {6.05f, 0, 4}, false},
        {"cylinder touching the top edge", ShapeType::Cylinder, {0, 6, 4}, true},
        {"capsule beyond the bottom edge", ShapeType::Capsule, {0, -6.05f, 4}, false},
        {"box straddling the near plane", ShapeType::Box, {0, 0, 0.5f}, true},
        {"sphere behind the camera", ShapeType::Sphere, {0, 0, -1.05f}, false},
        {"box touching the far plane", ShapeType::Box, {0, 0, 101}, true},
        {"sphere beyond the far plane", ShapeType::Sphere, {0, 0, 101.05f}, false},
    };
    std::vector<ShapeRenderer*> shapes;
    for (const Case& c : cases)
        shapes.push_back(&Shape(c.name, c.type, c.position, {2, 2, 2}));
    Collect();
    int culled = 0;
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        EXPECT_EQ(Drawn(*shapes[i]), cases[i].drawn) << cases[i].name;
        culled += cases[i].drawn ? 0 : 1;
    }
    EXPECT_EQ(list_.culled, culled);

    // Without frustum culling every shape is drawn.
    platform::SceneDrawOptions all;
    all.frustumCulling = false;
    Collect(all);
    for (std::size_t i = 0; i < std::size(cases); ++i)
        EXPECT_TRUE(Drawn(*shapes[i])) << cases[i].name;
    EXPECT_EQ(list_.culled, 0);
}

TEST_F(ShapeDrawListTest, TheWorldBoxFollowsEveryChangeOfPlacementAndShape) {
    // Each change takes a shape that was out of view into it, after a frame that saw it outside.
    auto& parent = SceneObject::Create("Parent");
    auto& child = Shape("Child", ShapeType::Box, Vector3::zero, {2, 2, 2});
    child.transform().SetParent(&parent.transform(), false);
    auto& elsewhere = SceneObject::Create("Elsewhere");
    elsewhere.transform().position({0, 0, 20});
    struct Step {
        const char* what;
        std::function<void()> out, in;
    };
    platform::Transform* t = &child.transform();
    const Step steps[] = {
        {"own position",
         [&] {
             t->localPosition({0, 0, -10});
         },
         [&] {
             t->localPosition({0, 0, 10});
         }},
        {"parent's position",
         [&] {
             parent.transform().position({0, 0, -20});
         },
         [&] {
             parent.transform().position({0, 0, 0});
         }},
        {"parent's rotation", [&] { parent.transform().rotation(Quaternion::Euler(0, 180, 0)); },
         [&] { parent.transform().rotation(Quaternion::identity); }},
        {"own scale (a tiny box far off to the side grows into view)",
         [&] {
             t->localPosition({30, 0, 10});
             t->localScale({0.1f, 0.1f, 0.1f});
         },
         [&] {
             t->localScale({40, 1, 1});
         }},
        {"shape size", [&] { t->localScale(Vector3::one); },
         [&] {
             child.size = {60, 2, 2};
         }},
        {"shape centre",
         [&] {
             t->localPosition({0, 0, 10});
             child.size = {2, 2, 2};
             child.center = {0, 0, -50};
         },
         [&] { child.center = Vector3::zero; }},
        {"new parent",
         [&] {
             // Kept local placement under the new parent (at z 20) puts it at z 10.
             t->localPosition({0, 0, -10});
         },
         [&] { t->SetParent(&elsewhere.transform(), false); }},
    };
    for (const Step& step : steps) {
        step.out();
        Collect();
        EXPECT_FALSE(Drawn(child)) << step.what << ": not moved out of view";
        step.in();
        Collect();
        EXPECT_TRUE(Drawn(child)) << step.what << ": not followed";
    }
}

TEST_F(ShapeDrawListTest, BackFacesAreCulledUnlessTheShapeIsDoubleSidedOrCullingIsOff) {
    auto& closed = Shape("Closed", ShapeType::Box, {-2, 0, 10}, {1, 1, 1});
    auto& open = Shape("Open", ShapeType::Box, {2, 0, 10}, {1, 1, 1});
    open.doubleSided = true;
    auto& mirrored = Shape("Mirrored", ShapeType::Sphere, {0, 0, 10}, {1, 1, 1});
    mirrored.transform().localScale({-1, 1, 1});
    Collect();
    ASSERT_EQ(list_.opaque.size(), 3u);
    EXPECT_TRUE(list_.opaque[0].cullBackFaces);
    EXPECT_FALSE(list_.opaque[1].cullBackFaces);
    // Turned inside out by its scale: its front faces wind the other way on the screen.
    EXPECT_TRUE(list_.opaque[2].mirrored);
    EXPECT_FALSE(list_.opaque[0].mirrored);
    platform::SceneDrawOptions noCulling;
    noCulling.backFaceCulling = false;
    Collect(noCulling);
    EXPECT_FALSE(list_.opaque[0].cullBackFaces);
    (void)closed;
}

TEST(RoundMeshLevelTest, TheCoarsestOutlineWithinTheAllowedErrorIsChosen) {
    // A polygon of n segments inscribed in a circle of r pixels falls inside it by r (1 - cos(pi/n)):
    // 0.00482 r for 32, 0.00856 r for 24, 0.0192 r for 16, 0.0341 r for 12, 0.0761 r for 8. With
    // half a pixel allowed, 8 segments serve up to r = 6.6, 12 up to 14.7, 16 up to 26.0, 24 up to
    // 58.4, 32 up to 103.8; beyond, 32 is still the finest there is.
    struct Case {
        float radiusPixels, maxError;
        int segments;
    };
    const Case cases[] = {{0, 0.5f, 8},   {6.5f, 0.5f, 8},  {6.7f, 0.5f, 12},  {14.6f, 0.5f, 12},
                          {20, 0.5f, 16}, {40, 0.5f, 24},   {58.3f, 0.5f, 24}, {58.5f, 0.5f, 32},
                          {80, 0.5f, 32}, {5000, 0.5f, 32}, {40, 2.0f, 12},    {40, 0.0f, 32},
                          {40, -1.0f, 32}};
    for (const Case& c : cases)
        EXPECT_EQ(platform::kRoundMeshSegments[static_cast<std::size_t>(
                      platform::RoundMeshLevel(c.radiusPixels, c.maxError))],
                  c.segments)
            << "radius " << c.radiusPixels << " error " << c.maxError;
}

TEST_F(ShapeDrawListTest, RoundShapesGetFewerSegmentsTheSmallerTheyAppear) {
    // On a 1080 x 1920 screen at 60 degrees, a unit of height at depth d covers
    // 960 / tan(30) / d = 1662.8 / d pixels: a sphere of radius 1 is 83 pixels across its radius
    // at depth 20 (32 segments), 16.6 at 100 (16), 4.2 at 400 (8).
    platform::Screen::SetSize(1080, 1920);
    camera_->fieldOfView(60);
    camera_->farClipPlane(1000);
    struct Case {
        float depth;
        int segments;
    };
    const Case cases[] = {{20, 32}, {100, 16}, {400, 8}};
    for (const Case& c : cases)
        Shape("Ball", ShapeType::Sphere, {0, 0, c.depth}, {2, 2, 2});
    // A capsule whose ends lie at different depths keeps one level for all its parts.
    auto& capsule = Shape("Capsule", ShapeType::Capsule, {0, 0, 100}, {2, 6, 2});
    capsule.transform().rotation(Quaternion::Euler(90, 0, 0));
    Collect();
    ASSERT_EQ(list_.opaque.size(), 6u);
    for (std::size_t i = 0; i < std::size(cases); ++i)
        EXPECT_EQ(platform::kRoundMeshSegments[static_cast<std::size_t>(list_.opaque[i].level)],
                  cases[i].segments)
            << "depth " << cases[i].depth;
    EXPECT_EQ(list_.opaque[3].level, list_.opaque[4].level);
    EXPECT_EQ(list_.opaque[4].level, list_.opaque[5].level);

    // Switched off, or with no error allowed, everything is drawn at full detail.
    platform::SceneDrawOptions noDetail;
    noDetail.levelOfDetail = false;
    for (const auto& draw : Collect(noDetail).opaque)
        EXPECT_EQ(draw.level, 0);
    platform::RenderSettings::lodMaxPixelError(0);
    for (const auto& draw : Collect().opaque)
        EXPECT_EQ(draw.level, 0);
}

}  // namespace
}  // namespace velm::test
