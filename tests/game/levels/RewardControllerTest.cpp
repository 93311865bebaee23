// The reward screen: which picture shows, and the "Visible" parameter of its animator.

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "game/Levels.h"
#include "platform/animation/Animator.h"
#include "platform/animation/AnimatorController.h"
#include "platform/scene/SceneObject.h"
#include "tests/support/WorldFixture.h"

namespace velm::test {
namespace {

using platform::Ref;
using platform::SceneObject;
using Lines = std::vector<std::string>;

// The pictures are objects of their own, not children of the screen, and start active. A picture
// that is off was therefore turned off by the controller.
class RewardControllerTest : public WorldFixture {
  protected:
    void SetUp() override {
        WorldFixture::SetUp();
        SceneObject& screen = SceneObject::Create("RewardScreen");
        // Inactive until the list is filled, so the controller wakes with its pictures in place.
        screen.SetActive(false);
        rewards_ = &screen.AddComponent<RewardController>();
        for (int i = 0; i < 3; ++i) {
            SceneObject& picture = SceneObject::Create("Reward" + std::to_string(i));
            rewards_->Rewards.emplace_back(&picture);
        }
        screen.SetActive(true);
    }
    // One flag per picture, in the order of the Rewards list.
    std::vector<bool> Shown() const {
        std::vector<bool> shown;
        for (const auto& picture : rewards_->Rewards)
            shown.push_back(picture->activeSelf());
        return shown;
    }
    RewardController* rewards_ = nullptr;
};

TEST_F(RewardControllerTest, ARewardShowsOnlyItsPictureAndRewardZeroNothing) {
    EXPECT_EQ(RewardController::instance.get(), rewards_);
    rewards_->ShowReward(0);
    EXPECT_EQ(Shown(), (std::vector<bool>{true, true, true}));  // untouched
    // The number is the index in the list, so 2 shows the third picture. As 0 means no reward and
    // changes nothing, the picture at index 0 is not shown through its number.
    rewards_->ShowReward(2);
    EXPECT_EQ(Shown(), (std::vector<bool>{false, false, true}));
    rewards_->ShowReward(1);
    EXPECT_EQ(Shown(), (std::vector<bool>{false, true, false}));
    rewards_->HideScreen();
    EXPECT_EQ(Shown(), (std::vector<bool>{false, false, false}));
    EXPECT_TRUE(log_.Errors().empty());
}

TEST_F(RewardControllerTest, ARewardWithoutAPictureIsRefused) {
    rewards_->ShowReward(1);
    // With three pictures 2 is the last valid number and 3 the first one past the end. The refusal
    // comes before anything is hidden, so the picture of reward 1 stays.
    rewards_->ShowReward(3);
    EXPECT_EQ(log_.Errors(), Lines{"[RewardController] No reward picture 3 (there are 3)"});
    EXPECT_EQ(Shown(), (std::vector<bool>{false, true, false}));
}

TEST_F(RewardControllerTest, TheFirstControllerStaysTheInstance) {
    // Its object is active, so this controller wakes at once, with the instance already taken.
    SceneObject::Create("Second").AddComponent<RewardController>();
    EXPECT_EQ(RewardController::instance.get(), rewards_);
}

TEST_F(RewardControllerTest, VisibilityIsTheAnimatorsVisibleParameter) {
    auto controller = std::make_shared<platform::AnimatorController>();
    platform::AnimatorControllerParameter visible;
    visible.name = "Visible";
    // Name and hash are filled in separately here, so they must be changed together.
    visible.nameHash = platform::Animator::StringToHash("Visible");
    visible.type = platform::AnimatorControllerParameterType::Bool;
    controller->parameters.push_back(visible);
    platform::AnimatorControllerLayer layer;
    layer.name = "Base";
    layer.states.emplace_back();
    layer.states.back().name = "Idle";
    // The layer is copied into the list, so its state has to be added before this line.
    controller->layers.push_back(layer);
    auto& animator = SceneObject::Create("Panel").AddComponent<platform::Animator>();
    animator.runtimeAnimatorController(controller);
    rewards_->_myAnim = Ref<platform::Animator>(&animator);

    rewards_->SetVisible(true);
    EXPECT_TRUE(animator.GetBool("Visible"));
    // Checked after true, so it proves a change and not just the value the parameter started with.
    rewards_->SetVisible(false);
    EXPECT_FALSE(animator.GetBool("Visible"));
}

}  // namespace
}  // namespace velm::test
