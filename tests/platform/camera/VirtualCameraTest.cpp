/*
 * Checks that a virtual camera steers the main camera: it follows a focus point at an offset,
 * optionally damped, can turn towards a target, and passes on noise as a shake. The fixture builds
 * the camera, the focus and a rig whose noise is muted, so a test turns on only what it examines.
 * Tests change the inputs and then run frames, and read the resulting poses after that. With
 * several virtual cameras, the enabled one of highest priority drives.
 */
#include <gtest/gtest.h>

#include "platform/camera/Camera.h"
#include "platform/camera/PerlinNoiseChannel.h"
#include "platform/camera/VirtualCamera.h"
#include "platform/math/Quaternion.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/Transform.h"
#include "tests/support/WorldFixture.h"

namespace velm::test {
namespace {

using platform::Camera;
using platform::PerlinNoiseChannel;
using platform::Quaternion;
using platform::SceneObject;
using platform::Vector3;
using platform::VirtualCamera;

class VirtualCameraTest : public WorldFixture {
  protected:
    void SetUp() override {
        WorldFixture::SetUp();
        auto& cameraGo = SceneObject::Create("Main Camera");
        cameraGo.tag(Camera::MAIN_CAMERA_TAG);
        camera_ = &cameraGo.AddComponent<Camera>();
        focus_ = &SceneObject::Create("Focus").transform();
        auto& rig = SceneObject::Create("Rig");
        // The tilt of 45 degrees matches the offset of 10 up and 10 back, so the rig looks
        // straight at the focus point.
        rig.transform().rotation(Quaternion::Euler(45, 0, 0));
        vcam_ = &rig.AddComponent<VirtualCamera>();
        vcam_->follow = focus_;
        vcam_->followOffset = {0, 10, -10};
        noise_ = &rig.AddComponent<PerlinNoiseChannel>();
        // A gain of 0 mutes the noise while both amplitudes stay non-zero, so a test gets a shake
        // by raising the gain alone.
        noise_->amplitudeGain = 0.0f;
        noise_->positionAmplitude = {0.2f, 0.2f, 0.2f};
        noise_->rotationAmplitude = {1, 1, 1};
    }
    // These point at objects that the scene owns. A test that destroys one of them must not use
    // its pointer afterwards.
    Camera* camera_ = nullptr;
    platform::Transform* focus_ = nullptr;
    VirtualCamera* vcam_ = nullptr;
    PerlinNoiseChannel* noise_ = nullptr;
};

TEST_F(VirtualCameraTest, DrivesTheMainCameraFromTheFocusPointAndOffset) {
    focus_->position({3, 0, 20});
    Frames(1);
    // The focus (3, 0, 20) plus the offset (0, 10, -10). The rig's tilt does not turn the offset.
    EXPECT_EQ(camera_->transform().position(), Vector3(3, 10, 10));
    EXPECT_EQ(camera_->transform().rotation(), Quaternion::Euler(45, 0, 0));
    EXPECT_TRUE(vcam_->isLive());
    EXPECT_EQ(vcam_->GetNoise(), noise_);
}

TEST_F(VirtualCameraTest, DampingHalvesTheDistancePerHalfLife) {
    vcam_->followDamping = 0.5f;
    // Starts at the place that belongs to a focus at the origin, so the distance left is exactly
    // 8, towards z = -2. Two frames of 0.25 s make one half-life and leave 4, at z = -6; five of
    // 0.1 s make another and leave 2, at z = -4.
    vcam_->transform().position({0, 10, -10});
    focus_->position({0, 0, 8});  // the followed place is now 8 further on
    Frames(2, 0.25);
    EXPECT_NEAR(vcam_->transform().position().z, -6.0f, 1e-4f);
    Frames(5, 0.1);  // the same half-life in smaller steps
    EXPECT_NEAR(vcam_->transform().position().z, -4.0f, 1e-4f);
}

TEST_F(VirtualCameraTest, LooksAtItsTarget) {
    auto& target = SceneObject::Create("Target").transform();
    target.position({0, 0, 10});
    vcam_->lookAt = &target;
    Frames(1);
    // Measured from where the camera ends up after following, (0, 10, -10). The target lies along
    // (0, -10, 20) from there, which differs from the rig's 45 degree tilt, so the target must
    // have overridden it.
    const Vector3 toTarget = (target.position() - camera_->transform().position()).normalized();
    EXPECT_EQ(camera_->transform().forward(), toTarget);
}

TEST_F(VirtualCameraTest, NoiseShakesTheCameraInProportionToTheAmplitudeGain) {
    noise_->amplitudeGain = 1.0f;
    noise_->frequency = 2.0f;
    Frames(3);
    const Vector3 rest = vcam_->transform().position();
    // The shake is written to the driven camera only, so the difference between the two positions
    // isolates it.
    const Vector3 shakeAtGainOne = camera_->transform().position() - rest;
    EXPECT_GT(shakeAtGainOne.magnitude(), 1e-4f);
    EXPECT_FALSE(camera_->transform().rotation() == vcam_->transform().rotation());
    // The virtual camera itself stays where it follows to.
    EXPECT_EQ(rest, Vector3(0, 10, -10));

    // Same phase, twice the gain: twice the offset.
    noise_->amplitudeGain = 2.0f;
    noise_->frequencyGain = 0.0f;  // freezes the phase
    const float phase = noise_->phase();
    Frames(1);
    EXPECT_FLOAT_EQ(noise_->phase(), phase);
    const Vector3 shakeAtGainTwo = camera_->transform().position() - vcam_->transform().position();
    EXPECT_NEAR(shakeAtGainTwo.x, 2 * shakeAtGainOne.x, 1e-5f);
    EXPECT_NEAR(shakeAtGainTwo.y, 2 * shakeAtGainOne.y, 1e-5f);
    EXPECT_NEAR(shakeAtGainTwo.z, 2 * shakeAtGainOne.z, 1e-5f);

    // Without gain both poses must match again, which shows that earlier shakes do not add up in
    // the camera.
    noise_->amplitudeGain = 0.0f;
    Frames(1);
    EXPECT_EQ(camera_->transform().position(), vcam_->transform().position());
    EXPECT_EQ(camera_->transform().rotation(), vcam_->transform().rotation());
}

TEST_F(VirtualCameraTest, FrequencyGainSetsHowFastTheNoisePhaseRuns) {
    noise_->frequency = 1.5f;
    noise_->frequencyGain = 4.0f;
    Frames(10, 0.1);
    // Ten frames of 0.1 s make one second, so the phase is 1.5 * 4 = 6. It advances even though
    // the fixture's amplitude gain is 0.
    EXPECT_NEAR(noise_->phase(), 1.5f * 4.0f * 1.0f, 1e-4f);
}

TEST_F(VirtualCameraTest, TheHighestPriorityDrivesAndALowerOneLeavesTheCameraAlone) {
    // This rig has no follow target, so its own position goes straight to the camera.
    auto& other = SceneObject::Create("Other Rig").AddComponent<VirtualCamera>();
    other.transform().position({100, 100, 100});
    other.priority = vcam_->priority + 1;
    Frames(1);
    EXPECT_EQ(camera_->transform().position(), Vector3(100, 100, 100));
    other.enabled(false);
    Frames(1);
    EXPECT_EQ(camera_->transform().position(), Vector3(0, 10, -10));
    EXPECT_EQ(VirtualCamera::live(), vcam_);
}

TEST_F(VirtualCameraTest, WithoutAnyCameraItOnlyMovesItself) {
    platform::DestroyImmediate(camera_->sceneObject());
    focus_->position({0, 0, 5});
    Frames(1);
    EXPECT_EQ(vcam_->transform().position(), Vector3(0, 10, -5));
}

}  // namespace
}  // namespace velm::test
