// The renderer's and camera's components as scene files configure them.

#include <gtest/gtest.h>

#include "platform/camera/Camera.h"
#include "platform/camera/PerlinNoiseChannel.h"
#include "platform/camera/RenderSettings.h"
#include "platform/camera/VirtualCamera.h"
#include "platform/data/SceneFile.h"
#include "platform/render/FrontEnd.h"
#include "platform/render/Light.h"
#include "platform/render/ShapeRenderer.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/Transform.h"
#include "tests/platform/render/SceneTypes.h"
#include "tests/support/WorldFixture.h"

namespace velm::test {
namespace {

using platform::Camera;
using platform::Vector3;
using platform::VirtualCamera;

// Loads scenes from JSON text or by name and checks that the fields reach the components, without
// opening a window. SetUp registers the component types that the scenes refer to by name. One test
// follows a camera rig through a frame, one expects a bad value to reject the scene, and one runs
// a whole scene for 30 frames while SDL stays unstarted.
class SceneDataTest : public WorldFixture {
  protected:
    void SetUp() override {
        WorldFixture::SetUp();
        RegisterSceneTypes();
    }
};

TEST_F(SceneDataTest, CameraRigFieldsReadFromAScene) {
    const char* scene = R"({"objects": [
        {"name": "Settings", "components": [{"type": "SceneRenderSettings", "fields": {"fog": true,
            "fogStartDistance": 40, "fogEndDistance": 50, "fogColor": [0.1, 0.2, 0.3], "ambientLight": [0.4, 0.4, 0.4]}}]},
        {"name": "Cam", "tag": "MainCamera", "components": [{"type": "Camera", "fields": {"fieldOfView": 40,
            "nearClipPlane": 1, "farClipPlane": 80, "backgroundColor": [0, 0, 1], "rect": [0, 0, 1, 0.5]}}]},
        {"name": "Focus", "position": [0, 0, 4]},
        {"name": "Rig", "components": [
            {"type": "VirtualCamera", "fields": {"follow": {"ref": "Focus"}, "followOffset": [0, 2, -3],
                                                 "followDamping": 0, "priority": 3, "camera": {"ref": "Cam"}}},
            {"type": "PerlinNoiseChannel", "fields": {"amplitudeGain": 0, "frequencyGain": 2, "frequency": 0.5,
                                                      "positionAmplitude": [1, 1, 1], "rotationAmplitude": [2, 2, 2]}}]}]})";
    auto loaded = platform::SceneFile::LoadFromText(scene, "Rig.json", "Rig");
    ASSERT_TRUE(loaded.ok()) << loaded.FirstError();
    // The rig needs a frame to act: the virtual camera places the camera it refers to while the
    // world is stepped.
    Frames(1);
    Camera* main = Camera::main();
    ASSERT_NE(main, nullptr);
    EXPECT_FLOAT_EQ(main->fieldOfView(), 40.0f);
    EXPECT_FLOAT_EQ(main->nearClipPlane(), 1.0f);
    EXPECT_FLOAT_EQ(main->farClipPlane(), 80.0f);
    // The file gives three numbers for a colour; the alpha is then 1.
    EXPECT_EQ(main->backgroundColor(), platform::Color(0, 0, 1, 1));
    EXPECT_EQ(main->rect(), platform::Rect(0, 0, 1, 0.5f));
    // Focus at (0, 0, 4) plus the offset (0, 2, -3) gives (0, 2, 1). Damping 0 gets the camera
    // there in one frame, and an amplitude gain of 0 keeps the noise from shifting it despite its
    // position amplitude of 1.
    EXPECT_EQ(main->transform().position(), Vector3(0, 2, 1));
    ASSERT_NE(VirtualCamera::live(), nullptr);
    EXPECT_EQ(VirtualCamera::live()->priority, 3);
    EXPECT_FLOAT_EQ(VirtualCamera::live()->GetNoise()->frequencyGain, 2.0f);
    EXPECT_EQ(VirtualCamera::live()->GetNoise()->rotationAmplitude, Vector3(2, 2, 2));
    EXPECT_TRUE(platform::RenderSettings::fog());
    EXPECT_FLOAT_EQ(platform::RenderSettings::fogEndDistance(), 50.0f);
    EXPECT_EQ(platform::RenderSettings::ambientLight(), platform::Color(0.4f, 0.4f, 0.4f, 1));
}

TEST_F(SceneDataTest, AShapeWithAnUnknownKindIsABadFileThatLoadsNothing) {
    const char* scene = R"({"objects": [{"name": "S", "components": [{"type": "ShapeRenderer",
        "fields": {"shape": "Cone"}}]}]})";
    auto loaded = platform::SceneFile::LoadFromText(scene, "Bad.json", "Bad");
    EXPECT_FALSE(loaded.ok());
    // The message has to name the file it was given, so that a bad scene can be traced.
    EXPECT_NE(loaded.FirstError().find("Bad.json"), std::string::npos) << loaded.FirstError();
    EXPECT_EQ(world().FindObjectOfType<platform::ShapeRenderer>(), nullptr);
}

TEST_F(SceneDataTest, TheRenderTestSceneRunsHeadlessWithoutStartingSdl) {
    // Whether SDL runs is a matter of the whole process, so the check at the end means something
    // only if it starts out stopped.
    ASSERT_FALSE(platform::SdlStarted()) << "an earlier test in this process left SDL running";
    auto loaded = platform::SceneFile::Load("RenderTest");
    ASSERT_TRUE(loaded.ok()) << loaded.FirstError();
    EXPECT_EQ(world().FindObjectsOfType<platform::ShapeRenderer>().size(), 5u);
    ASSERT_NE(world().FindObjectOfType<platform::Light>(), nullptr);
    ASSERT_NE(Camera::main(), nullptr);
    const auto shapes = world().FindObjectsOfType<platform::ShapeRenderer>();
    // The count alone would not show that the kind was read from the file, so one shape is looked
    // up by its kind.
    const bool hasCapsule = std::any_of(shapes.begin(), shapes.end(), [](const platform::ShapeRenderer* s) {
        return s->shape == platform::ShapeType::Capsule;
    });
    EXPECT_TRUE(hasCapsule);
    // Thirty frames let the components update, in case one of them starts SDL on a later frame
    // than the first.
    Frames(30);
    EXPECT_FALSE(platform::SdlStarted());
}

}  // namespace
}  // namespace velm::test
