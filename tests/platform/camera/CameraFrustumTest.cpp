#include <gtest/gtest.h>

#include "platform/camera/Camera.h"
#include "platform/device/Screen.h"
#include "platform/math/Frustum.h"
#include "platform/math/Quaternion.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/Transform.h"
#include "tests/support/WorldFixture.h"

namespace velm::test {
namespace {

using platform::Bounds;
using platform::Camera;
using platform::FrustumSide;
using platform::Quaternion;
using platform::SceneObject;
using platform::Vector3;

class CameraFrustumTest : public WorldFixture {
  protected:
    Camera& MakeCamera(const Vector3& position, const Vector3& euler, float fov, float nearClip,
                       float farClip) {
        auto& go = SceneObject::Create("Camera");
        go.transform().SetPositionAndRotation(position, Quaternion::Euler(euler));
        auto& camera = go.AddComponent<Camera>();
        camera.fieldOfView(fov);
        camera.nearClipPlane(nearClip);
        camera.farClipPlane(farClip);
        return camera;
    }
};

TEST_F(CameraFrustumTest, EachPlanePassesThroughItsEdgeOfTheViewAndFacesIn) {
    // The middle of each edge of the view, at some depth, lies on that edge's plane; the centre of
    // the view lies inside every plane. Checked for poses that turn, tilt and roll the camera, on a
    // portrait screen so that left/right and bottom/top are not interchangeable.
    platform::Screen::SetSize(1080, 1920);
    const Vector3 poses[][2] = {
        {{0, 0, 0}, {0, 0, 0}}, {{0, 12, -10}, {45, 0, 0}}, {{3, -2, 7}, {-20, 135, 30}}};
    struct Edge {
        FrustumSide side;
        Vector3 viewport;
    };
    const Edge edges[] = {{FrustumSide::Left, {0, 0.5f, 7}},       {FrustumSide::Right, {1, 0.5f, 7}},
                          {FrustumSide::Bottom, {0.5f, 0, 7}},     {FrustumSide::Top, {0.5f, 1, 7}},
                          {FrustumSide::Near, {0.3f, 0.6f, 0.5f}}, {FrustumSide::Far, {0.7f, 0.2f, 80}}};
    for (const auto& pose : poses) {
        Camera& camera = MakeCamera(pose[0], pose[1], 60.0f, 0.5f, 80.0f);
        const auto planes = camera.frustumPlanes();
        const Vector3 centre = camera.ViewportToWorldPoint({0.5f, 0.5f, 20});
        for (const Edge& e : edges) {
            const auto& plane = PlaneOf(planes, e.side);
            EXPECT_NEAR(plane.normal.magnitude(), 1.0f, 1e-5f);
            EXPECT_NEAR(plane.GetDistanceToPoint(camera.ViewportToWorldPoint(e.viewport)), 0.0f, 1e-3f)
                << "side " << static_cast<int>(e.side) << " pose " << pose[0];
            EXPECT_GT(plane.GetDistanceToPoint(centre), 0.0f) << "side " << static_cast<int>(e.side);
        }
        platform::DestroyImmediate(camera.sceneObject());
    }
}

TEST_F(CameraFrustumTest, ShapesTouchingTheFrustumPassAndShapesJustOutsideFail) {
    // 90 degrees on a square screen from the origin looking along +z, near 1, far 100: the view is
    // |x| <= z, |y| <= z, 1 <= z <= 100. A unit box (extents 1) whose corner (-5, y, 5) sits on the
    // left plane x = -z touches it; moved 0.01 further left, it is outside.
    platform::Screen::SetSize(1000, 1000);
    const auto planes = MakeCamera(Vector3::zero, Vector3::zero, 90.0f, 1.0f, 100.0f).frustumPlanes();
    struct Case {
        const char* what;
        Vector3 center;
        float extent;  // box extents on every axis, or the sphere's radius
        bool visible;
    };
    const Case boxes[] = {
        {"inside", {0, 0, 10}, 1, true},
        {"touches left", {-6, 0, 4}, 1, true},
        {"beyond left", {-6.01f, 0, 4}, 1, false},
        {"touches right", {6, 0, 4}, 1, true},
        {"beyond right", {6.01f, 0, 4}, 1, false},
        {"touches bottom", {0, -6, 4}, 1, true},
        {"beyond top", {0, 6.01f, 4}, 1, false},
        {"straddles near", {0, 0, 0.5f}, 1, true},
        {"touches near from the camera side", {0, 0, 0}, 1, true},
        {"behind the camera", {0, 0, -0.01f}, 1, false},
        {"touches far", {0, 0, 101}, 1, true},
        {"beyond far", {0, 0, 101.01f}, 1, false},
        {"holds the whole view", {0, 0, 50}, 500, true},
    };
    for (const Case& c : boxes)
        EXPECT_EQ(platform::TestPlanesAABB(planes, Bounds(c.center, Vector3::one * (2 * c.extent))),
                  c.visible)
            << "box " << c.what;
    // A sphere of radius r touches the left plane x = -z when its centre is r away from it:
    // centre (-a, 0, b) with (b - a) / sqrt(2) = -r.
    const float r = 1.0f, s = 1.41421356f;
    const Case spheres[] = {
        {"inside", {0, 0, 10}, 1, true},
        {"touches left", {-10 - r * s, 0, 10}, r, true},
        {"beyond left", {-10 - r * s - 0.02f, 0, 10}, r, false},
        {"touches top", {0, 10 + r * s, 10}, r, true},
        {"beyond top", {0, 10 + r * s + 0.02f, 10}, r, false},
        {"behind, touching near", {0, 0, 1 - r}, r, true},
        {"behind", {0, 0, 0.99f - r}, r, false},
        {"beyond far", {0, 0, 100.01f + r}, r, false},
    };
    for (const Case& c : spheres)
        EXPECT_EQ(platform::TestPlanesSphere(planes, c.center, c.extent), c.visible) << "sphere " << c.what;
}

}  // namespace
}  // namespace velm::test
