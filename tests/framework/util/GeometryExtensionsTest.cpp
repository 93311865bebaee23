/*
 * Checks helpers for local transforms, rectangles, bounds, camera views and triangle index lists
 * against values worked out by hand. The fixture supplies the world in which tests create scene
 * objects, place them and hand their transform or camera to a helper. Results that went through a
 * rotation or a projection are compared with a tolerance, while plain arithmetic on small whole
 * numbers is compared exactly. The view tests depend on the screen's shape, so the screen size is
 * set before the camera is used.
 */
#include "framework/util/GeometryExtensions.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/device/Screen.h"
#include "platform/math/Quaternion.h"
#include "platform/scene/SceneObject.h"
#include "tests/support/WorldFixture.h"

namespace {

using platform::Bounds;
using platform::Rect;
using platform::Vector2;
using platform::Vector3;

void ExpectNear(const Vector3& actual, const Vector3& expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-4f);
    EXPECT_NEAR(actual.y, expected.y, 1e-4f);
    EXPECT_NEAR(actual.z, expected.z, 1e-4f);
}

class GeometryExtensions : public velm::test::WorldFixture {};

TEST_F(GeometryExtensions, LocalTransformsUseOnlyTheLocalPlacement) {
    platform::SceneObject& parent = platform::SceneObject::Create("P");
    parent.transform().position(Vector3(100, 0, 0));  // must not matter
    platform::SceneObject& child = platform::SceneObject::Create("C");
    child.transform().SetParent(&parent.transform(), false);
    child.transform().localPosition(Vector3(1, 2, 3));
    child.transform().localRotation(platform::Quaternion::Euler(0, 90, 0));  // +z turns to +x
    child.transform().localScale(Vector3(2, 2, 2));
    // Scale comes first, then rotation, then the move: (0, 0, 1) grows to (0, 0, 2), turns to (2,
    // 0, 0) and lands on (3, 2, 3). The vector form leaves out the move, and the direction form
    // leaves out the scale as well.
    ExpectNear(Extensions::LocalTransformPoint(child.transform(), Vector3(0, 0, 1)), Vector3(3, 2, 3));
    ExpectNear(Extensions::LocalTransformVector(child.transform(), Vector3(0, 0, 1)), Vector3(2, 0, 0));
    ExpectNear(Extensions::LocalTransformDirection(child.transform(), Vector3(0, 0, 1)), Vector3(1, 0, 0));
}

TEST_F(GeometryExtensions, VectorsAndRectangles) {
    EXPECT_EQ(Extensions::Divide(Vector2(6, 8), Vector2(2, 4)), Vector2(3, 2));
    EXPECT_EQ(Extensions::Multiply(Vector2(6, 8), Vector2(2, 4)), Vector2(12, 32));
    EXPECT_EQ(Extensions::Translate(Rect(1, 2, 3, 4), 10, 20), Rect(11, 22, 3, 4));
    EXPECT_EQ(Extensions::Translate(Rect(1, 2, 3, 4), Vector2(-1, -2)), Rect(0, 0, 3, 4));
    // The union runs from 0 to 6 in x and from -2 to 1 in y, hence width 6 and height 3.
    EXPECT_EQ(Extensions::Combine(Rect(0, 0, 1, 1), Rect(5, -2, 1, 1)), Rect(0, -2, 6, 3));
    // The y of 100 is left out: 9 + 16 = 25.
    EXPECT_EQ(Extensions::SqrMagnitudeXZ(Vector3(3, 100, 4)), 25.0f);
    EXPECT_EQ(Extensions::MagnitudeXZ(Vector3(3, 100, 4)), 5.0f);
    // The range includes -180 but not 180, so 180 itself wraps to -180.
    EXPECT_EQ(Extensions::WrapAngles(Vector3(180, 190, -181)), Vector3(-180, -170, 179));
}

TEST_F(GeometryExtensions, CornersComeInTheirFixedOrder) {
    std::vector<Vector3> corners;
    // Bounds takes a centre and a full size, so the extents are 1 and x is 9 or 11.
    Extensions::ForEachCorner(Bounds(Vector3(10, 0, 0), Vector3(2, 2, 2)),
                              [&](const Vector3& c) { corners.push_back(c); });
    // The +z face comes first, walked round its edge, then the -z face. Each corner differs from
    // the one before it in a single axis, and the comparison fails if the order changes.
    EXPECT_EQ(corners, (std::vector<Vector3>{{11, 1, 1},
                                             {9, 1, 1},
                                             {9, -1, 1},
                                             {11, -1, 1},
                                             {11, -1, -1},
                                             {11, 1, -1},
                                             {9, 1, -1},
                                             {9, -1, -1}}));
}

TEST_F(GeometryExtensions, BoxesThroughAMatrixKeepTheirCornersInside) {
    // A quarter turn about y with scale 2 and a move: extents (1, 2, 3) become (6, 4, 2).
    const auto m =
        platform::Matrix4x4::TRS(Vector3(5, 0, 0), platform::Quaternion::Euler(0, 90, 0), Vector3(2, 2, 2));
    ExpectNear(Extensions::TransformExtents(m, Vector3(1, 2, 3)), Vector3(6, 4, 2));
    // The size (2, 4, 6) means extents (1, 2, 3). The centre (0, 0, 1) scales to (0, 0, 2), turns
    // to (2, 0, 0) and moves to (7, 0, 0).
    const Bounds moved = Extensions::TransformBounds(m, Bounds(Vector3(0, 0, 1), Vector3(2, 4, 6)));
    ExpectNear(moved.center, Vector3(7, 0, 0));
    ExpectNear(moved.extents, Vector3(6, 4, 2));
}

TEST_F(GeometryExtensions, ViewTestsOnAQuarterTurnCamera) {
    // 90 degrees on a square screen: at depth d the view spans -d..d, so viewport x = 0.5 + x / 2d.
    platform::Screen::SetSize(1000, 1000);
    auto& camera = platform::SceneObject::Create("Camera").AddComponent<platform::Camera>();
    camera.fieldOfView(90.0f);
    struct Case {
        Vector3 point;
        bool inFrustrumWithBorder;  // normBorder 0.1: 0.1 < x < 0.9
        bool inViewWithPadding;     // normPadding 0.1: -0.1 < x < 1.1
        bool onScreen;
    };
    // At depth 10 the viewport x is 0.5 + x / 20. So 8.5 gives 0.925, past the border but on
    // screen, 11 gives 1.05, inside the padding only, and 13 gives 1.15, outside both.
    const std::vector<Case> cases{
        {{0, 0, 10}, true, true, true},    {{8.5f, 0, 10}, false, true, true},
        {{11, 0, 10}, false, true, false}, {{13, 0, 10}, false, false, false},
        {{0, 0, -10}, false, false, true},  // behind: the screen test ignores depth
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Extensions::IsPointInFrustrum(camera, c.point, 0.1f), c.inFrustrumWithBorder) << c.point;
        EXPECT_EQ(Extensions::IsInView(camera, c.point, 0.1f), c.inViewWithPadding) << c.point;
        EXPECT_EQ(Extensions::IsOnScreen(c.point, &camera), c.onScreen) << c.point;
    }
    // Without a camera the answer is false, even for a point that was on screen above.
    EXPECT_FALSE(Extensions::IsOnScreen(Vector3(0, 0, 10), nullptr));
    // A box counts while any of it is in view: at depth 10 the view ends at x = 10.
    EXPECT_TRUE(Extensions::AreBoundsInView(camera, Bounds(Vector3(10.5f, 0, 10), Vector3(2, 2, 2))));
    // This box starts at x = 12, while the view is only 11 wide to that side even at the box's far
    // face.
    EXPECT_FALSE(Extensions::AreBoundsInView(camera, Bounds(Vector3(13, 0, 10), Vector3(2, 2, 2))));
    EXPECT_FALSE(Extensions::AreBoundsInView(camera, Bounds(Vector3(0, 0, -5), Vector3(2, 2, 2))));
    // At depth 10 half the view is 10 units and 500 pixels, so one unit is 50 pixels and the box
    // spans 450 to 550. The z of the result keeps the depth.
    const Bounds screen =
        Extensions::WorldToScreenBounds(camera, Bounds(Vector3(0, 0, 10), Vector3(2, 2, 0)));
    ExpectNear(screen.min(), Vector3(450, 450, 10));
    ExpectNear(screen.max(), Vector3(550, 550, 10));
}

TEST_F(GeometryExtensions, TrianglesAreWalkedInFullGroupsOfThree) {
    // The seventh index makes no full group, so it must not be visited.
    const std::vector<int> triangles{0, 1, 2, 2, 1, 3, 9};
    std::vector<std::string> seen;
    Extensions::ForEachTriangle(&triangles, [&](int t, int a, int b, int c) {
        seen.push_back(std::to_string(t) + ":" + std::to_string(a) + std::to_string(b) + std::to_string(c));
    });
    EXPECT_EQ(seen, (std::vector<std::string>{"0:012", "1:213"}));
    // This callback would empty the list, so the size check below proves that a null index list
    // makes no calls. An empty callback is accepted too.
    Extensions::ForEachTriangle(nullptr, [&](int, int, int, int) { seen.clear(); });
    Extensions::ForEachTriangle(&triangles, {});
    EXPECT_EQ(seen.size(), 2u);
    // The result is the number of the triangle, not the position of its first index, which would
    // be 3.
    EXPECT_EQ(Extensions::FindTriangle(&triangles, [](int, int a, int, int) { return a == 2; }), 1);
    EXPECT_EQ(Extensions::FindTriangle(&triangles, [](int, int a, int, int) { return a == 9; }), -1);
    EXPECT_EQ(Extensions::FindTriangle(nullptr, [](int, int, int, int) { return true; }), -1);
}

TEST_F(GeometryExtensions, ScreenRectOfARectTransform) {
    auto& element = platform::SceneObject::Create("Panel").AddComponent<platform::RectTransform>();
    element.sizeDelta(Vector2(200, 100));
    element.transform().position(Vector3(500, 400, 0));
    // The position is the middle of the panel, so the rect starts half a size before it: 500 - 100
    // = 400 and 400 - 50 = 350.
    EXPECT_EQ(Extensions::GetScreenSpaceRect(element), Rect(400, 350, 200, 100));
}

}  // namespace
