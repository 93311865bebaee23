/*
 * Builds a main camera, a virtual camera rig and a noise channel, then checks how a
 * CameraController ties them together. The controller does its lookups while it is being created,
 * so the scene objects and the fog colour have to be in place first. After that, shakes write
 * gains to the noise channel and the frames that follow damp them. The tests read the results from
 * the shared noise channel, the render settings and the error log.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "game/CameraEffects.h"
#include "platform/camera/Camera.h"
#include "platform/camera/RenderSettings.h"
#include "tests/game/effects/EffectsFixture.h"

namespace velm::test {
namespace {

using Lines = std::vector<std::string>;
using platform::Camera;
using platform::PerlinNoiseChannel;
using platform::SceneObject;
using platform::VirtualCamera;

class CameraControllerTest : public EffectsFixture {
  protected:
    // The camera and rig are made before a test creates its controller, because the controller
    // looks for them as it wakes. The noise channel sits on a child of the rig, so it has to be
    // found through the virtual camera. Its gains start at zero, so a later reading above zero can
    // only come from a shake.
    void SetUp() override {
        EffectsFixture::SetUp();
        SceneObject& cameraObject = SceneObject::Create("Main Camera");
        cameraObject.tag(Camera::MAIN_CAMERA_TAG);
        camera_ = &cameraObject.AddComponent<Camera>();
        camera_->farClipPlane(120);
        SceneObject& rig = SceneObject::Create("Rig");
        virtualCamera_ = &rig.AddComponent<VirtualCamera>();
        SceneObject& noiseObject = SceneObject::Create("Noise");
        noiseObject.transform().SetParent(&rig.transform());
        noise_ = &noiseObject.AddComponent<PerlinNoiseChannel>();
        noise_->amplitudeGain = 0;
        noise_->frequencyGain = 0;
    }

    // The virtual camera is read from the fixture when this runs, so a test that wants a
    // controller without one clears virtualCamera_ beforehand.
    CameraController& Controller(float shakeAmp = 2, float shakeFreq = 3, float dampSpeed = 4) {
        return Make<CameraController>("Camera Controller", [&](CameraController& c) {
            c._shakeAmp = shakeAmp;
            c._shakeFreq = shakeFreq;
            c._noiseDampSpeed = dampSpeed;
            c._virtualCamera = virtualCamera_;
        });
    }

    Camera* camera_ = nullptr;
    VirtualCamera* virtualCamera_ = nullptr;
    PerlinNoiseChannel* noise_ = nullptr;
};

// No frame runs in this test, so everything checked here has to happen during creation. The fog
// ends at the far clip of 120 and starts 10 before it, and the camera's background takes the fog's
// colour. A second controller replaces the first as the instance.
TEST_F(CameraControllerTest, CreationRegistersFindsTheNoiseAndMatchesTheFogToTheFarClip) {
    platform::RenderSettings::fogColor({0.2f, 0.3f, 0.4f, 1});
    CameraController& first = Controller();
    EXPECT_EQ(CameraController::_pInstance(), &first);
    EXPECT_EQ(first._noise.get(), noise_);
    EXPECT_FLOAT_EQ(platform::RenderSettings::fogEndDistance(), 120);
    EXPECT_FLOAT_EQ(platform::RenderSettings::fogStartDistance(), 110);
    EXPECT_EQ(camera_->backgroundColor(), platform::Color(0.2f, 0.3f, 0.4f, 1));
    CameraController& newest = Controller();
    EXPECT_EQ(CameraController::_pInstance(), &newest);
    EXPECT_TRUE(log_.Errors().empty());
}

// Each frame removes the share damping * time, here 10 / 60, so a gain keeps 5/6 of its value:
// 0.15 becomes 0.125, then about 0.104. The third step gives about 0.087, which is under 0.1 and
// is set to exactly 0.
TEST_F(CameraControllerTest, AShakeDecaysTowardsZeroAndSnapsToZeroBelowATenth) {
    CameraController& controller = Controller();
    controller.Shake(0.15f, 0.15f, 10);
    const float expected[] = {0.125f, 0.125f * 5 / 6, 0};
    for (float gain : expected) {
        Frames(1, 1.0 / 60.0);
        EXPECT_FLOAT_EQ(noise_->amplitudeGain, gain);
        EXPECT_FLOAT_EQ(noise_->frequencyGain, gain);
    }
    Frames(1, 1.0 / 60.0);
    EXPECT_EQ(noise_->amplitudeGain, 0);
}

// An explicit shake overwrites the configured damping of 30 with its own 1. A frame of 0.1 s then
// takes a tenth: 5 becomes 4.5. The default shake resets the gains to 2 and 3 but leaves the
// damping at 1.
TEST_F(CameraControllerTest, ADefaultShakeKeepsTheDampingOfTheLastExplicitShake) {
    CameraController& controller = Controller(/*shakeAmp=*/2, /*shakeFreq=*/3, /*dampSpeed=*/30);
    controller.Shake(5, 5, 1);  // as a detonation shakes
    Frames(1, 0.1);
    EXPECT_FLOAT_EQ(noise_->amplitudeGain, 4.5f);
    controller.Shake();
    EXPECT_FLOAT_EQ(noise_->amplitudeGain, 2);
    EXPECT_FLOAT_EQ(noise_->frequencyGain, 3);
    Frames(1, 0.1);
    EXPECT_FLOAT_EQ(controller._noiseDampSpeed, 1);
    EXPECT_FLOAT_EQ(noise_->amplitudeGain, 1.8f);  // damped at 1, not the configured 30
    EXPECT_FLOAT_EQ(noise_->frequencyGain, 2.7f);
}

TEST_F(CameraControllerTest, WithoutAVirtualCameraOrMainCameraShakesAreSkippedWithErrors) {
    // Retagging hides the camera from the search for a main camera, and must come before the
    // controller is created.
    camera_->sceneObject().tag("Untagged");
    virtualCamera_ = nullptr;
    CameraController& controller = Controller();
    controller.Shake();
    Frames(2);
    // The first three errors come from creation and the last from the one Shake call. The two
    // frames afterwards add none, so a missing noise channel is not reported again on every frame.
    EXPECT_EQ(log_.Errors(),
              (Lines{
                  "[CameraController] No virtual camera set on 'Camera Controller'",
                  "[CameraController] No noise channel for 'Camera Controller'; shakes are skipped",
                  "[CameraController] No main camera to match the fog to",
                  "[CameraController] No noise channel to shake on 'Camera Controller'",
              }));
    EXPECT_EQ(noise_->amplitudeGain, 0);
}

}  // namespace
}  // namespace velm::test
