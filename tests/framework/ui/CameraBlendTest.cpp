/*
 * Covers taking camera settings as a state, mixing two states, running a timed blend on a camera,
 * and projecting a view point onto a plane. A state is a copy of position, rotation, clip planes
 * and field of view, so later changes to its source do not show in it. A blend writes the mixed
 * state to its camera on construction and on each Update, with the clock driven by the time passed
 * in. The expected numbers come from linear easing and can be worked out by hand.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "framework/ui/CameraBlend.h"
#include "framework/ui/CameraState.h"
#include "framework/ui/CameraUtils.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/Transform.h"
#include "platform/scene/World.h"
#include "tests/support/WorldFixture.h"

namespace velm::test {
namespace {

using platform::Camera;
using platform::Quaternion;
using platform::SceneObject;
using platform::Vector2;
using platform::Vector3;
using VelmEngine::CameraBlend;
using VelmEngine::CameraState;
using VelmEngine::CameraUtils;

class CameraBlendTest : public WorldFixture {
  protected:
    Camera& MakeCamera(const std::string& name, const Vector3& position, float fieldOfView) {
        Camera& camera = SceneObject::Create(name).AddComponent<Camera>();
        camera.transform().position(position);
        camera.fieldOfView(fieldOfView);
        return camera;
    }
    // Rotation and clip planes are the same in each state made here, so a blend between two of
    // them changes only position and field of view.
    static CameraState State(const Vector3& position, float fieldOfView) {
        CameraState state;
        state._pPosition(position);
        state._pRotation(Quaternion::identity);
        state._pNearClip(0.5f);
        state._pFarClip(100.0f);
        state._pFieldOfView(fieldOfView);
        return state;
    }
};

TEST_F(CameraBlendTest, AStateIsASnapshotThatCanBeWrittenBack) {
    Camera& source = MakeCamera("Source", Vector3(1, 2, 3), 45.0f);
    source.transform().rotation(Quaternion::Euler(0, 90, 0));
    source.nearClipPlane(0.1f);
    source.farClipPlane(50.0f);
    const CameraState state = source;  // implicit snapshot

    Camera& target = MakeCamera("Target", Vector3::zero, 60.0f);
    state.CopyTo(&target);
    EXPECT_EQ(target.transform().position(), Vector3(1, 2, 3));
    // Compared with a tolerance because the angle has passed through a quaternion and back.
    EXPECT_NEAR(target.transform().eulerAngles().y, 90.0f, 1e-3f);
    EXPECT_FLOAT_EQ(target.nearClipPlane(), 0.1f);
    EXPECT_FLOAT_EQ(target.farClipPlane(), 50.0f);
    EXPECT_FLOAT_EQ(target.fieldOfView(), 45.0f);

    // The cast selects the construction from a camera pointer. A null camera gives a state of
    // zeros.
    const CameraState none(static_cast<const Camera*>(nullptr));
    EXPECT_EQ(none._pPosition(), Vector3::zero);
    EXPECT_FLOAT_EQ(none._pFieldOfView(), 0.0f);
}

TEST_F(CameraBlendTest, LerpSlerpsTheRotationAndLimitsT) {
    CameraState start = State(Vector3(0, 0, 0), 40.0f);
    CameraState end = State(Vector3(10, 0, 0), 60.0f);
    end._pRotation(Quaternion::Euler(0, 90, 0));
    CameraState mid;
    // Halfway gives x = 5, a field of view of 40 + 0.5 × 20 = 50 and a yaw of 45 degrees.
    mid.Lerp(start, end, 0.5f);
    EXPECT_EQ(mid._pPosition(), Vector3(5, 0, 0));
    EXPECT_NEAR(mid._pRotation().eulerAngles().y, 45.0f, 1e-3f);
    EXPECT_FLOAT_EQ(mid._pFieldOfView(), 50.0f);
    // t is limited to 0..1, so 2 lands on the end at x = 10 instead of 20, and -1 lands on the
    // start instead of -10.
    mid.Lerp(start, end, 2.0f);
    EXPECT_EQ(mid._pPosition(), Vector3(10, 0, 0));
    mid.Lerp(start, end, -1.0f);
    EXPECT_EQ(mid._pPosition(), Vector3(0, 0, 0));
}

TEST_F(CameraBlendTest, StepsOfPointFourReachTheEndAndCompleteOnce) {
    // Starts with values that belong to neither state, so reading x = 0 and 40 degrees below
    // proves that the constructor has moved the camera.
    Camera& camera = MakeCamera("Blended", Vector3(7, 7, 7), 90.0f);
    int completions = 0;
    CameraBlend blend(&camera, State(Vector3(0, 0, 0), 40.0f), State(Vector3(10, 0, 0), 60.0f), 1.0f,
                      Easing::EaseType::Linear, [&completions] { ++completions; });
    // The start state is applied at once.
    EXPECT_EQ(camera.transform().position(), Vector3(0, 0, 0));
    EXPECT_FLOAT_EQ(camera.fieldOfView(), 40.0f);

    // Linear easing: x = 10 * clock, fov = 40 + 20 * clock; the clock stops at the duration.
    struct Step {
        float clock, x, fov;
        int completions;
    };
    // The third step would bring the clock to 1.2; it is cut to 1.0 and the completion runs there.
    // The fourth step checks that it is not called again.
    const std::vector<Step> steps = {
        {0.4f, 4.0f, 48.0f, 0}, {0.8f, 8.0f, 56.0f, 0}, {1.0f, 10.0f, 60.0f, 1}, {1.0f, 10.0f, 60.0f, 1}};
    for (size_t i = 0; i < steps.size(); ++i) {
        SCOPED_TRACE("step " + std::to_string(i + 1));
        blend.Update(0.4f);
        EXPECT_NEAR(blend._pClock(), steps[i].clock, 1e-6f);
        EXPECT_NEAR(camera.transform().position().x, steps[i].x, 1e-5f);
        EXPECT_NEAR(camera.fieldOfView(), steps[i].fov, 1e-4f);
        EXPECT_EQ(completions, steps[i].completions);
    }
    EXPECT_TRUE(blend._pIsComplete());
}

TEST_F(CameraBlendTest, ChasesAMovingTargetCameraAndSurvivesALostCamera) {
    Camera& camera = MakeCamera("Blended", Vector3::zero, 60.0f);
    Camera& target = MakeCamera("Target", Vector3(10, 0, 0), 60.0f);
    // The end state is a snapshot of the target at x = 10, taken before the target moves.
    CameraBlend blend(&camera, CameraState(&camera), CameraState(&target), 1.0f, Easing::EaseType::Linear,
                      nullptr);
    target.transform().position(Vector3(20, 0, 0));
    // This form reads the target camera again: half of the way from 0 to 20 is 10, whereas the old
    // snapshot would give 5.
    blend.Update(&target, 0.5f);
    EXPECT_NEAR(camera.transform().position().x, 10.0f, 1e-5f);

    platform::DestroyImmediate(camera.sceneObject());
    // The clock still runs without a camera: 0.5 + 0.5 reaches the duration of 1, so the blend
    // counts as complete.
    blend.Update(0.5f);  // no camera to move, no completion to call: nothing breaks
    EXPECT_TRUE(blend._pIsComplete());
}

TEST_F(CameraBlendTest, ViewToWorldPositionOnPlane) {
    // Camera at the origin looking along +z with a 60 degree vertical view: the top edge of the
    // view rises at 30 degrees, so at z = 10 it is 10 * tan(30) = 5.773503 high.
    Camera& camera = MakeCamera("Camera", Vector3::zero, 60.0f);
    struct Case {
        const char* name;
        Vector2 view;
        platform::Plane plane;
        bool hit;
        Vector3 expected;
    };
    // Built from a normal and a point: it stands at z = 10 and faces back towards the camera.
    const platform::Plane ahead(Vector3(0, 0, -1), Vector3(0, 0, 10));
    // The two misses differ: in "parallel" the centre ray runs along z beside the plane y = -5 and
    // never meets it, while in "behind" the plane crosses the ray's line at z = -10, on the wrong
    // side of the camera.
    const std::vector<Case> cases = {
        {"top centre", Vector2(0.5f, 1.0f), ahead, true, Vector3(0, 5.773503f, 10)},
        {"centre", Vector2(0.5f, 0.5f), ahead, true, Vector3(0, 0, 10)},
        {"parallel", Vector2(0.5f, 0.5f), platform::Plane(Vector3(0, 1, 0), Vector3(0, -5, 0)), false,
         Vector3::zero},
        {"behind", Vector2(0.5f, 0.5f), platform::Plane(Vector3(0, 0, 1), Vector3(0, 0, -10)), false,
         Vector3::zero},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Filled with 9s so that an output left unwritten is noticed. A miss must return zero, not
        // the old value.
        Vector3 point(9, 9, 9);
        EXPECT_EQ(CameraUtils::ViewToWorldPositionOnPlane(&camera, c.view, c.plane, point), c.hit);
        EXPECT_NEAR(point.x, c.expected.x, 1e-4f);
        EXPECT_NEAR(point.y, c.expected.y, 1e-4f);
        EXPECT_NEAR(point.z, c.expected.z, 1e-4f);
    }
    Vector3 point(9, 9, 9);
    EXPECT_FALSE(CameraUtils::ViewToWorldPositionOnPlane(nullptr, Vector2(0.5f, 0.5f), ahead, point));
    EXPECT_EQ(point, Vector3::zero);
}

}  // namespace
}  // namespace velm::test
