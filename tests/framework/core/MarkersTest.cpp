/*
 * Checks small components that act when they wake or on each frame. The two that keep objects
 * across scene loads move them to the persistent scene as soon as they are added, with no frame
 * needed in between.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "framework/core/DontDestroyOnLoad.h"
#include "framework/core/RunFromMain.h"
#include "framework/core/UpdateForwarder.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/World.h"
#include "tests/support/WorldFixture.h"

namespace {

using MarkersTest = velm::test::WorldFixture;

// Asking is what logs the warning, so the first query produces it. After a marker has woken, the
// second query adds none and the count stays at 1.
TEST_F(MarkersTest, RunFromMainWarnsUntilAMarkerWakes) {
    EXPECT_FALSE(RunFromMain::_pDidRunFromMain());
    EXPECT_EQ(log_.Warnings(), std::vector<std::string>{"[RunFromMain] Did not run from Main"});
    platform::SceneObject::Create("Main").AddComponent<RunFromMain>();
    EXPECT_TRUE(RunFromMain::_pDidRunFromMain());
    EXPECT_EQ(log_.Warnings().size(), 1u);
}

TEST_F(MarkersTest, UpdateForwarderCallsItsActionEachFrameAndSurvivesSceneLoads) {
    auto& forwarder = platform::SceneObject::Create("Download [a.txt]").AddComponent<UpdateForwarder>();
    EXPECT_EQ(forwarder.sceneObject().scene(), &world().persistentScene());
    // A frame with no action set must pass without a call.
    Frames(1);  // no action yet
    int calls = 0;
    forwarder.OnUpdateFunction = [&] { ++calls; };
    Frames(3);
    EXPECT_EQ(calls, 3);
}

TEST_F(MarkersTest, DontDestroyOnLoadMovesItsObjectToThePersistentScene) {
    platform::SceneObject& object = platform::SceneObject::Create("Keeper");
    object.AddComponent<DontDestroyOnLoad>();
    EXPECT_EQ(object.scene(), &world().persistentScene());
}

}  // namespace
