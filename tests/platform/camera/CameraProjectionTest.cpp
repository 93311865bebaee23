/*
 * Pins down the mapping between world points, viewport coordinates (0 to 1 across the view) and
 * screen pixels, with z carrying the depth along the view axis, and the choice of the main camera.
 * The projection tests build a camera through one helper, then compare its point functions with
 * hand-computed pixels, with their inverses and with the matrices. Tests that expect exact pixels
 * set the screen size first, because the pixels scale with it. The last test disables, deactivates
 * and destroys tagged cameras and watches which one is reported as main.
 */
#include <cmath>

#include <gtest/gtest.h>

#include "platform/camera/Camera.h"
#include "platform/device/Screen.h"
#include "platform/math/Quaternion.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/Transform.h"
#include "tests/support/WorldFixture.h"

namespace velm::test {
namespace {

using platform::Camera;
using platform::Quaternion;
using platform::SceneObject;
using platform::Vector3;

// The tolerance is absolute and applies to each component, so for screen points it covers pixels
// in x and y but world units in z. The whole vectors are printed because one component says little
// about a wrong projection.
void ExpectNear(const Vector3& actual, const Vector3& expected, float tolerance) {
    EXPECT_NEAR(actual.x, expected.x, tolerance) << actual << " vs " << expected;
    EXPECT_NEAR(actual.y, expected.y, tolerance) << actual << " vs " << expected;
    EXPECT_NEAR(actual.z, expected.z, tolerance) << actual << " vs " << expected;
}

class CameraProjectionTest : public WorldFixture {
  protected:
    // Leaves the clip planes at the component's defaults; a test that depends on them sets them
    // afterwards. Nothing here destroys the object, so a test that calls this in a loop keeps its
    // earlier cameras, which is harmless as each projection is asked of the returned camera
    // directly.
    Camera& MakeCamera(const Vector3& position, const Vector3& euler, float fov = 60.0f) {
        auto& go = SceneObject::Create("Camera");
        go.transform().SetPositionAndRotation(position, Quaternion::Euler(euler));
        auto& camera = go.AddComponent<Camera>();
        camera.fieldOfView(fov);
        return camera;
    }
};

TEST_F(CameraProjectionTest, KnownPointsLandWhereTheConventionsSay) {
    // 90 degrees on a square screen: at depth d the view spans -d..d in x and y.
    platform::Screen::SetSize(1000, 1000);
    Camera& camera = MakeCamera(Vector3::zero, Vector3::zero, 90.0f);
    struct Case {
        Vector3 world;
        Vector3 screen;
    };
    // Each pixel is (offset / depth + 1) / 2 * 1000. For the last row, x is (1 / 4 + 1) / 2 * 1000
    // = 625 and y is (-0.5 / 4 + 1) / 2 * 1000 = 437.5.
    const Case cases[] = {
        {{0, 0, 5}, {500, 500, 5}},   // on the axis: the centre, z the depth
        {{2, 0, 2}, {1000, 500, 2}},  // +x is right
        {{0, 1, 2}, {500, 750, 2}},   // +y is up: screen y grows upwards
        {{-3, -3, 3}, {0, 0, 3}},     // bottom-left corner
        {{1, -0.5f, 4}, {625, 437.5f, 4}},
    };
    for (const Case& c : cases)
        ExpectNear(camera.WorldToScreenPoint(c.world), c.screen, 1e-3f);
    // The second-last +y case again in viewport units: 750 of 1000 pixels is 0.75. The values are
    // near 1 rather than near 1000, hence the tighter tolerance.
    ExpectNear(camera.WorldToViewportPoint({0, 1, 2}), {0.5f, 0.75f, 2}, 1e-6f);
}

TEST_F(CameraProjectionTest, APointOnTheAxisProjectsToTheScreenCentre) {
    platform::Screen::SetSize(1080, 1920);
    const Vector3 poses[][2] = {
        {{0, 12, -10}, {45, 0, 0}}, {{3, -2, 7}, {-20, 135, 30}}, {{0, 0, 0}, {0, 0, 0}}};
    for (const auto& pose : poses) {
        Camera& camera = MakeCamera(pose[0], pose[1]);
        // The centre, half of 1080 by 1920, must hold at every depth; only z changes, and it
        // equals the depth because forward has unit length.
        for (float depth : {0.5f, 10.0f, 900.0f}) {
            const Vector3 onAxis = camera.transform().position() + camera.transform().forward() * depth;
            ExpectNear(camera.WorldToScreenPoint(onAxis), {540, 960, depth}, 1e-2f);
        }
    }
}

TEST_F(CameraProjectionTest, WorldToScreenAndBackRoundTrips) {
    platform::Screen::SetSize(720, 1280);
    Camera& camera = MakeCamera({1, 8, -6}, {35, -20, 5}, 50.0f);
    const Vector3 points[] = {{0, 0, 0}, {4, 1, 3}, {-7, 2, 20}, {0.25f, -1, 60}, {30, 0, 200}};
    for (const Vector3& p : points) {
        const Vector3 screen = camera.WorldToScreenPoint(p);
        // The allowed error grows with the point's distance from the origin, as float rounding
        // does: about 0.001 at the origin, but about 0.2 for (30, 0, 200).
        ExpectNear(camera.ScreenToWorldPoint(screen), p, 1e-3f * (1.0f + p.magnitude()));
        const Vector3 viewport = camera.WorldToViewportPoint(p);
        ExpectNear(camera.ViewportToWorldPoint(viewport), p, 1e-3f * (1.0f + p.magnitude()));
    }
    // And from the screen side: pixels at a depth come back as the same pixels.
    for (const Vector3& s : {Vector3{0, 0, 1}, Vector3{720, 1280, 15}, Vector3{100, 900, 0.3f}})
        ExpectNear(camera.WorldToScreenPoint(camera.ScreenToWorldPoint(s)), s, 1e-2f);
}

TEST_F(CameraProjectionTest, MatricesAgreeWithThePointProjection) {
    // The renderer draws with the matrices; the game places UI with the point functions.
    platform::Screen::SetSize(800, 600);
    Camera& camera = MakeCamera({2, 5, -9}, {25, 10, 0}, 70.0f);
    camera.nearClipPlane(0.5f);
    camera.farClipPlane(250.0f);
    // The matrices multiply column vectors, so the right-hand one acts first: world to camera
    // space, then camera to clip space.
    const platform::Matrix4x4 viewProjection = camera.projectionMatrix() * camera.worldToCameraMatrix();
    for (const Vector3& p : {Vector3{0, 0, 0}, Vector3{3, 1, 12}, Vector3{-5, 4, 40}}) {
        const platform::Vector4 clip = viewProjection * platform::Vector4(p.x, p.y, p.z, 1.0f);
        const Vector3 viewport = camera.WorldToViewportPoint(p);
        // Dividing by w gives -1 to 1 across the view; adding 1 and halving turns that into the
        // viewport's 0 to 1. The w component itself is the depth along the view axis, so it is
        // compared with viewport z undivided.
        EXPECT_NEAR((clip.x / clip.w + 1) / 2, viewport.x, 1e-5f);
        EXPECT_NEAR((clip.y / clip.w + 1) / 2, viewport.y, 1e-5f);
        EXPECT_NEAR(clip.w, viewport.z, 1e-4f);
    }
    // Depth -1 at the near plane and 1 at the far plane, along the view axis.
    const Vector3 forward = camera.transform().forward();
    // The two depths repeat the clip planes set above and must change together with them.
    for (auto [depth, ndcZ] : {std::pair{0.5f, -1.0f}, std::pair{250.0f, 1.0f}}) {
        const Vector3 p = camera.transform().position() + forward * depth;
        const platform::Vector4 clip = viewProjection * platform::Vector4(p.x, p.y, p.z, 1.0f);
        EXPECT_NEAR(clip.z / clip.w, ndcZ, 1e-4f);
    }
    EXPECT_EQ(camera.cameraToWorldMatrix() * camera.worldToCameraMatrix(), platform::Matrix4x4::identity);
}

TEST_F(CameraProjectionTest, PointsBehindTheCameraHaveNegativeDepth) {
    Camera& camera = MakeCamera(Vector3::zero, Vector3::zero);
    // Only the sign of the depth matters here, so the test needs no particular screen size.
    EXPECT_LT(camera.WorldToScreenPoint({1, 2, -5}).z, 0.0f);
    // In the camera's own plane there is no projection, but no NaN either.
    const Vector3 inPlane = camera.WorldToScreenPoint({1, 1, 0});
    EXPECT_TRUE(std::isfinite(inPlane.x) && std::isfinite(inPlane.y));
}

TEST_F(CameraProjectionTest, ScreenPointToRayStartsOnTheNearPlaneAndPassesThroughThePixel) {
    platform::Screen::SetSize(1080, 1920);
    Camera& camera = MakeCamera({0, 12, -10}, {45, 0, 0});
    const Vector3 pixel{200, 1500, 0};
    const platform::Ray ray = camera.ScreenPointToRay(pixel);
    // The ray starts on the near plane, not at the camera's position, so the pixel's own z of 0 is
    // replaced by the near distance to find the expected origin.
    ExpectNear(ray.origin(), camera.ScreenToWorldPoint({pixel.x, pixel.y, camera.nearClipPlane()}), 1e-4f);
    const Vector3 far = camera.ScreenToWorldPoint({pixel.x, pixel.y, 40});
    // The dot product gives the distance along the unit direction to the spot on the ray closest
    // to the far point. If the ray missed the pixel's line, that spot would lie beside the far
    // point and the next check would fail.
    const float along = Vector3::Dot(far - ray.origin(), ray.direction());
    ExpectNear(ray.GetPoint(along), far, 1e-3f);
    ExpectNear(camera.ScreenPointToRay({540, 960, 0}).direction(), camera.transform().forward(), 1e-5f);
}

TEST_F(CameraProjectionTest, ViewRectAndAspectFollowTheScreen) {
    platform::Screen::SetSize(1000, 500);
    Camera& camera = MakeCamera(Vector3::zero, Vector3::zero);
    EXPECT_FLOAT_EQ(camera.aspect(), 2.0f);
    EXPECT_EQ(camera.pixelWidth(), 1000);
    // Half of 1000 pixels by the full 500 leaves a 500 by 500 view, so the aspect drops from 2 to
    // 1. The view now starts at pixel 500, which puts its centre at x = 500 + 250 = 750 and its
    // viewport origin at (500, 0).
    camera.rect({0.5f, 0.0f, 0.5f, 1.0f});  // the right half
    EXPECT_FLOAT_EQ(camera.aspect(), 1.0f);
    ExpectNear(camera.WorldToScreenPoint({0, 0, 3}), {750, 250, 3}, 1e-3f);
    ExpectNear(camera.ViewportToScreenPoint({0, 0, 1}), {500, 0, 1}, 1e-4f);
}

TEST_F(CameraProjectionTest, NonsenseClipPlanesAndFieldOfViewStayFinite) {
    Camera& camera = MakeCamera(Vector3::zero, Vector3::zero);
    // Used as they are, these values would break the projection's divisions: a field of view of 0
    // has a tangent of 0, and the far plane lies behind the near one.
    camera.nearClipPlane(0.0f);
    camera.farClipPlane(-5.0f);
    camera.fieldOfView(0.0f);
    const platform::Matrix4x4 p = camera.projectionMatrix();
    for (int i = 0; i < 16; ++i)
        EXPECT_TRUE(std::isfinite(p[i])) << i;
    const Vector3 s = camera.WorldToScreenPoint({0.001f, 0, 10});
    EXPECT_TRUE(std::isfinite(s.x) && std::isfinite(s.y));
}

class MainCameraTest : public WorldFixture {};

TEST_F(MainCameraTest, IsTheFirstEnabledCameraTaggedMainCamera) {
    EXPECT_EQ(Camera::main(), nullptr);
    auto& untagged = SceneObject::Create("UI Camera").AddComponent<Camera>();
    EXPECT_EQ(Camera::main(), nullptr);
    auto& firstGo = SceneObject::Create("First");
    firstGo.tag(Camera::MAIN_CAMERA_TAG);
    auto& first = firstGo.AddComponent<Camera>();
    auto& secondGo = SceneObject::Create("Second");
    secondGo.tag(Camera::MAIN_CAMERA_TAG);
    auto& second = secondGo.AddComponent<Camera>();
    EXPECT_EQ(Camera::main(), &first);
    EXPECT_EQ(Camera::allCameras(), (std::vector<Camera*>{&untagged, &first, &second}));

    // Follows the queue of tagged cameras: first, second; then second alone; then second, first
    // after the re-enable. Deactivating the second camera's object takes it out just as disabling
    // the component does, which leaves first.
    first.enabled(false);
    EXPECT_EQ(Camera::main(), &second);
    first.enabled(true);  // re-enabled cameras queue behind the others
    EXPECT_EQ(Camera::main(), &second);
    secondGo.SetActive(false);
    EXPECT_EQ(Camera::main(), &first);
    // The untagged camera is still enabled at this point, yet it does not stand in for a missing
    // main camera.
    platform::DestroyImmediate(firstGo);
    EXPECT_EQ(Camera::main(), nullptr);
    secondGo.SetActive(true);
    EXPECT_EQ(Camera::main(), &second);
}

}  // namespace
}  // namespace velm::test
