/*
 * Follows which AudioListener counts as the active one while listeners are added, disabled, hidden
 * and destroyed. The state is read through static functions, so the test first checks that no
 * listener is left from elsewhere.
 */
#include "platform/audio/AudioListener.h"

#include <gtest/gtest.h>

#include "platform/scene/SceneObject.h"
#include "tests/support/WorldFixture.h"

namespace velm::test {
namespace {

using platform::AudioListener;
using platform::SceneObject;

class AudioListenerTest : public WorldFixture {};

TEST_F(AudioListenerTest, TheLastListenerSwitchedOnIsHeard) {
    EXPECT_EQ(AudioListener::active(), nullptr);
    auto& first = SceneObject::Create("First").AddComponent<AudioListener>();
    EXPECT_EQ(AudioListener::active(), &first);
    EXPECT_TRUE(log_.Warnings().empty());
    auto& second = SceneObject::Create("Second").AddComponent<AudioListener>();
    EXPECT_EQ(AudioListener::active(), &second);
    EXPECT_EQ(AudioListener::enabledCount(), 2);
    EXPECT_EQ(log_.Warnings(),
              std::vector<std::string>{
                  "[AudioListener] There are 2 audio listeners on; only the last one switched on "
                  "is heard."});
    // Switching off the current listener hands over to the earlier one that is still on.
    second.enabled(false);
    EXPECT_EQ(AudioListener::active(), &first);
    first.sceneObject().SetActive(false);
    EXPECT_EQ(AudioListener::active(), nullptr);
    // First is still hidden, so once Second is destroyed no listener can take over.
    second.enabled(true);
    platform::Destroy(second.sceneObject());
    Frames(1);
    EXPECT_EQ(AudioListener::active(), nullptr);
    EXPECT_EQ(AudioListener::enabledCount(), 0);
}

}  // namespace
}  // namespace velm::test
