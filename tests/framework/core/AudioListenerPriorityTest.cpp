/*
 * Checks which of several prioritised audio listeners ends up enabled. The fixture creates one
 * scene object per chooser and keeps the listener pointers in creation order, so a test can
 * compare the enabled flags of all of them with one expected pattern. The tests then disable,
 * deactivate or destroy the current winner and look at which listener is switched on next.
 */
#include "framework/core/AudioListenerPriority.h"

#include <vector>

#include <gtest/gtest.h>

#include "platform/audio/AudioListener.h"
#include "platform/scene/SceneObject.h"
#include "tests/support/WorldFixture.h"

namespace velm::test {
namespace {

using platform::AudioListener;
using platform::SceneObject;

class AudioListenerPriorityTest : public WorldFixture {
  protected:
    AudioListenerPriority& Make(int priority) {
        SceneObject& object = SceneObject::Create("Camera" + std::to_string(priority));
        // The object stays inactive while its parts are added, so the priority is already set when
        // activation brings the chooser into play.
        object.SetActive(false);
        listeners_.push_back(&object.AddComponent<AudioListener>());
        auto& chooser = object.AddComponent<AudioListenerPriority>();
        chooser._priority = priority;
        object.SetActive(true);
        return chooser;
    }
    std::vector<bool> On() const {
        std::vector<bool> on;
        for (const AudioListener* listener : listeners_)
            on.push_back(listener->enabled());
        return on;
    }
    std::vector<AudioListener*> listeners_;
};

TEST_F(AudioListenerPriorityTest, HighestPriorityFirstRegisteredKeepsItsListener) {
    AudioListenerPriority& low = Make(1);
    AudioListenerPriority& five = Make(5);
    AudioListenerPriority& otherFive = Make(5);
    // Priorities are 1, 5 and 5: the tie goes to the chooser activated first, at index 1.
    EXPECT_EQ(On(), (std::vector<bool>{false, true, false}));
    EXPECT_EQ(AudioListener::active(), listeners_[1]);
    five.enabled(false);
    EXPECT_EQ(On(), (std::vector<bool>{false, false, true}));
    otherFive.sceneObject().SetActive(false);
    EXPECT_EQ(On(), (std::vector<bool>{true, false, false}));
    low.enabled(false);
    EXPECT_EQ(On(), (std::vector<bool>{false, false, false}));
    EXPECT_EQ(AudioListener::active(), nullptr);
}

TEST_F(AudioListenerPriorityTest, DestroyingTheChosenOneHandsOver) {
    Make(1);
    AudioListenerPriority& high = Make(9);
    platform::Destroy(high.sceneObject());
    Frames(1);
    // The last pointer belongs to the destroyed object, so it must go before On() reads through
    // the list.
    listeners_.pop_back();
    EXPECT_EQ(On(), std::vector<bool>{true});
}

TEST_F(AudioListenerPriorityTest, WithoutAListenerNothingIsSwitched) {
    SceneObject& bare = SceneObject::Create("Bare");
    auto& chooser = bare.AddComponent<AudioListenerPriority>();
    chooser._priority = 100;
    AudioListenerPriority::RefreshEnabledInstance();
    chooser.SetListenerEnabled(true);
    EXPECT_EQ(chooser._pListener(), nullptr);
    Make(0);
    EXPECT_EQ(On(), std::vector<bool>{false});  // the bare one wins and has nothing to switch on
}

TEST_F(AudioListenerPriorityTest, RegisteringTwiceKeepsOneEntry) {
    AudioListenerPriority& a = Make(3);
    AudioListenerPriority::RegisterInstance(a);
    // One removal has to be enough after two registrations; a second entry would leave the chooser
    // in the list.
    AudioListenerPriority::UnregisterInstance(a);
    a.enabled(false);  // no longer registered: nobody switches its listener off
    EXPECT_EQ(On(), std::vector<bool>{true});
}

}  // namespace
}  // namespace velm::test
