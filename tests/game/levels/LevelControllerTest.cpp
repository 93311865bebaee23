// Loading levels along +z, the saved progress, level completion, the continue that moves the
// world under the miner and the camera, and the base that drops in.

#include <limits>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "game/CameraEffects.h"
#include "game/Effects.h"
#include "game/Player.h"
#include "game/PlayerData.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/Transform.h"
#include "tests/game/levels/LevelChain.h"
#include "tests/game/support/GameFixture.h"

namespace velm::test {
namespace {

using platform::Ref;
using platform::SceneObject;
using platform::Vector3;
using Lines = std::vector<std::string>;

// Exact in binary, so the drop-in's time adds up exactly.
constexpr double kFrame = 0.125;

// The members point into the current world. After a TearDown and SetUp inside a test they are
// stale until MinerAndCamera and Start have run again.
class LevelControllerTest : public GameFixture {
  protected:
    // Three levels; the controller loads its first level in the first frame.
    void Start(std::optional<int> savedStage = std::nullopt) {
        // Saved before the first frame, because the controller picks its level from it there: a
        // saved stage of 1 starts level 2. Without an argument nothing is written, which stands
        // for a fresh start.
        if (savedStage) PlayerData::_pHighestCompletedStage(savedStage);
        chain_ = LevelChain::Build({1, 1, 1});
        Frames(1, kFrame);
    }
    // The miner and the camera rig, asleep: only their transforms take part.
    void MinerAndCamera(const Vector3& miner, const Vector3& focus) {
        auto& player = Dormant("Miner").AddComponent<PlayerController>();
        player.transform().position(miner);
        // Both instances are set by hand here rather than left to the waking of the components,
        // which are dormant.
        PlayerController::_pInstance(&player);
        miner_ = &player;
        // The focus is an object of its own, not a child of the camera, so focus_ shows how far
        // the controller itself moved it.
        SceneObject& focusObject = SceneObject::Create("Focus");
        focusObject.transform().position(focus);
        auto& camera = Dormant("Camera").AddComponent<CameraController>();
        camera._cameraFocusPoint = Ref<platform::Transform>(&focusObject.transform());
        CameraController::_pInstance(&camera);
        focus_ = &focusObject.transform();
    }

    LevelController& levels() const { return *chain_.controller; }
    LevelBehaviour& level(int i) const { return *chain_.levels[static_cast<std::size_t>(i)]; }
    // One flag per level in chain order. It reads each level's own flag, so the state of the root
    // above does not show in it.
    std::vector<bool> Shown() const {
        std::vector<bool> shown;
        for (const LevelBehaviour* l : chain_.levels)
            shown.push_back(l->sceneObject().activeSelf());
        return shown;
    }

    LevelChain chain_;
    PlayerController* miner_ = nullptr;
    platform::Transform* focus_ = nullptr;
};

TEST_F(LevelControllerTest, AFreshStartShowsTheFirstLevelAtTheOriginWithTheNextJoinedToItsEnd) {
    Start();
    EXPECT_EQ(LevelController::_pInstance(), &levels());
    EXPECT_EQ(levels()._levelBehaviours.size(), 3u);
    EXPECT_EQ(levels()._pCurrentLevelIndex(), 0);
    EXPECT_EQ(levels()._pCurrentLevelBehaviour(), &level(0));
    EXPECT_EQ(levels()._pNextLevelBehaviour(), &level(1));
    EXPECT_EQ(Shown(), (std::vector<bool>{true, true, false}));
    EXPECT_EQ(level(0).transform().position(), Vector3::zero);
    EXPECT_EQ(level(1).transform().position(), Vector3(0, 0, LevelChain::kLength));
    EXPECT_TRUE(level(0)._pPlayersBase()->sceneObject().activeSelf());
    // The next level can be seen ahead, but its base stays hidden until that level becomes the
    // current one.
    EXPECT_FALSE(level(1)._pPlayersBase()->sceneObject().activeSelf());
    // The finish is the base of the next level, 30 + 4 = 34, and not the end anchor of the current
    // one at 31.
    EXPECT_FLOAT_EQ(levels()._pZForLevelComplete(), LevelChain::kLength + LevelChain::kBaseZ);
    // Loaded without the drop-in.
    EXPECT_EQ(chain_.lateParts[0]->transform().localPosition(), LevelChain::kPartPosition);
}

TEST_F(LevelControllerTest, ASavedStageResumesAtTheLevelAfterIt) {
    Start(1);
    EXPECT_EQ(levels()._pCurrentLevelIndex(), 2);
    EXPECT_EQ(levels()._pNextLevelBehaviour(), nullptr);
    EXPECT_EQ(Shown(), (std::vector<bool>{false, false, true}));
    EXPECT_EQ(level(2).transform().position(), Vector3::zero);
    // Without a next level there is no base to reach, and the largest float puts the finish out of
    // the miner's reach.
    EXPECT_EQ(levels()._pZForLevelComplete(), std::numeric_limits<float>::max());
}

TEST_F(LevelControllerTest, ALevelIndexOutsideTheListIsRefusedAndChangesNothing) {
    Start();
    // The indexes -1 and 3 lie just outside the valid 0 to 2, and the smallest int is the extreme.
    for (int index : {-1, 3, std::numeric_limits<int>::min()}) {
        SCOPED_TRACE(index);
        // Cleared on each pass, so the comparison below sees one message instead of those of
        // earlier indexes too.
        log_.Clear();
        levels().LoadLevel(index, true, true);
        EXPECT_EQ(log_.Errors(),
                  Lines{"Level index " + std::to_string(index) + " is out of bounds - max level index = 2"});
        EXPECT_EQ(levels()._pCurrentLevelIndex(), 0);
        EXPECT_EQ(levels()._pNextLevelBehaviour(), &level(1));
        EXPECT_EQ(Shown(), (std::vector<bool>{true, true, false}));
    }
}

// A save from a content version with more levels, or a damaged one, must not leave nothing to
// play: the nearest level starts, and the save keeps its value.
TEST_F(LevelControllerTest, ASavedStageOutsideTheLevelsStartsTheNearestLevelWithAWarning) {
    constexpr int kMax = std::numeric_limits<int>::max();
    constexpr int kMin = std::numeric_limits<int>::min();
    struct Case {
        int saved;
        int loadedIndex;  // what the saved stage asks for
        int level;
        std::string warning;
    };
    // The index asked for is the saved stage plus one. The largest int is the exception: one more
    // would overflow, so it stays as it is and is still refused as out of bounds. A saved -1 is
    // not listed, since it asks for level 0, which exists.
    const std::vector<Case> cases = {
        {2, 3, 2,
         "The saved \"HighestCompletedStage\" 2 leaves no level to play: starting the last level, 2"},
        {7, 8, 2,
         "The saved \"HighestCompletedStage\" 7 leaves no level to play: starting the last level, 2"},
        {kMax, kMax, 2,
         "The saved \"HighestCompletedStage\" 2147483647 leaves no level to play: starting the last level, "
         "2"},
        {-2, -1, 0, "The saved \"HighestCompletedStage\" -2 is below -1: starting the first level"},
        {kMin, kMin + 1, 0,
         "The saved \"HighestCompletedStage\" -2147483648 is below -1: starting the first level"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.saved);
        // Each case needs a world of its own. The test framework has already called SetUp once and
        // calls TearDown after the last case, so tearing down first keeps the calls paired.
        TearDown();
        SetUp();
        log_.Clear();
        // At z 10 the miner is short of the finish at 34 when level 0 starts. Beyond it the level
        // would complete and overwrite the saved stage that is checked below.
        MinerAndCamera(Vector3(0, 0, 10), Vector3::zero);
        Start(c.saved);
        EXPECT_EQ(log_.Errors(), Lines{"Level index " + std::to_string(c.loadedIndex) +
                                       " is out of bounds - max level index = 2"});
        EXPECT_EQ(log_.Warnings(), Lines{"[LevelController] " + c.warning});
        EXPECT_EQ(levels()._pCurrentLevelIndex(), c.level);
        EXPECT_EQ(levels()._pCurrentLevelBehaviour(), &level(c.level));
        EXPECT_EQ(level(c.level).transform().position(), Vector3::zero);
        EXPECT_EQ(PlayerData::_pHighestCompletedStage(), c.saved);
    }
}

TEST_F(LevelControllerTest, WalkingPastTheNextBaseCompletesTheLevelOnce) {
    MinerAndCamera(Vector3(0, 0, 10), Vector3::zero);
    Start();
    Frames(2, kFrame);
    EXPECT_FALSE(levels()._isCurrLevelComplete);

    // Just past the finish at z 34; the earlier frames at z 10 left the level open.
    miner_->transform().position(Vector3(0, 0, LevelChain::kLength + LevelChain::kBaseZ + 0.1f));
    Frames(1, kFrame);
    EXPECT_TRUE(levels()._isCurrLevelComplete);
    // The save holds the index of the level just finished, so a restart would go on with index 1.
    EXPECT_EQ(PlayerData::_pHighestCompletedStage(), 0);
    EXPECT_TRUE(miner_->_pInputLocked());

    // Unlocked by hand while the miner still stands past the base: a second completion would show
    // as the lock coming back.
    miner_->_pInputLocked(false);
    Frames(2, kFrame);
    EXPECT_FALSE(miner_->_pInputLocked());  // not completed a second time

    // The last level has nothing to walk past.
    levels().LoadLevel(2, false, false);
    // Far beyond the levels, yet below the largest float (about 3.4e38) that marks a level without
    // a finish, so a plain comparison still says not reached.
    miner_->transform().position(Vector3(0, 0, 1e30f));
    Frames(2, kFrame);
    EXPECT_FALSE(levels()._isCurrLevelComplete);
}

TEST_F(LevelControllerTest, ContinuingKeepsTheMinerAndTheCameraInPlaceRelativeToTheLevel) {
    // This is z 35, one past the finish at 34, so level 0 completes within the first frames and
    // the continue starts from there.
    const Vector3 miner(3, 0, LevelChain::kLength + LevelChain::kBaseZ + 1);
    const Vector3 focus(0, 5, 25);
    MinerAndCamera(miner, focus);
    Start();
    Frames(1, kFrame);
    ASSERT_TRUE(levels()._isCurrLevelComplete);
    // Taken before the load, while level 1 still has its start anchor at z 31: the miner is at (3,
    // 0, 4) from it and the focus at (0, 5, -6). The load moves the anchor to z 1, so both offsets
    // hold only if miner and focus shift by the same 30.
    const Vector3 minerFromStart = miner - level(1)._pStartAnchor()->position();
    const Vector3 focusFromStart = focus - level(1)._pStartAnchor()->position();

    levels().LoadNextLevel();
    EXPECT_EQ(levels()._pCurrentLevelIndex(), 1);
    EXPECT_FALSE(levels()._isCurrLevelComplete);
    EXPECT_EQ(Shown(), (std::vector<bool>{false, true, true}));
    EXPECT_EQ(level(1).transform().position(), Vector3::zero);
    EXPECT_EQ(level(2).transform().position(), Vector3(0, 0, LevelChain::kLength));
    EXPECT_TRUE(level(1)._pPlayersBase()->sceneObject().activeSelf());
    EXPECT_FALSE(level(2)._pPlayersBase()->sceneObject().activeSelf());
    EXPECT_EQ(miner_->transform().position() - level(1)._pStartAnchor()->position(), minerFromStart);
    EXPECT_EQ(focus_->position() - level(1)._pStartAnchor()->position(), focusFromStart);
    // The same in absolute numbers: 35 - 30 = 5. This catches a miner and a level that moved
    // together to a wrong place.
    EXPECT_EQ(miner_->transform().position(), Vector3(3, 0, LevelChain::kBaseZ + 1));
}

TEST_F(LevelControllerTest, ContinuingWithoutMinerOrCameraStillLoadsTheLevel) {
    Start();
    // The level was never completed here: moving on depends neither on that nor on a miner to
    // shift.
    levels().LoadNextLevel();
    EXPECT_EQ(levels()._pCurrentLevelIndex(), 1);
    EXPECT_EQ(Shown(), (std::vector<bool>{false, true, true}));
    EXPECT_TRUE(log_.Errors().empty());
}

TEST_F(LevelControllerTest, TheNewBasesPartsFallFromAboveAtOneSpeedAndLandAfterTheirDelay) {
    Start();
    levels().LoadNextLevel();
    // Index 1, because the continue drops in the base of the level it enters. The base of level 0
    // was loaded at rest.
    PlayerBaseElementAnimator& quick = *chain_.quickParts[1];
    PlayerBaseElementAnimator& late = *chain_.lateParts[1];
    const Vector3 rest = LevelChain::kPartPosition;
    // The delay becomes extra height instead of a wait. A part without delay falls 50 in 0.75 s;
    // at the same speed 0.75 s more adds another 50, so the late part starts at 100 and lands
    // after 1.5 s.
    EXPECT_EQ(quick.transform().localPosition(), rest + Vector3(0, 50, 0));
    EXPECT_EQ(late.transform().localPosition(), rest + Vector3(0, 100, 0));

    // Five frames are 0.625 s, one short of the landing. Checking just before and just after pins
    // the landing to a single frame.
    Frames(5, kFrame);
    EXPECT_GT(quick.transform().localPosition().y, 0);
    Frames(1, kFrame);  // 0.75 s
    EXPECT_EQ(quick.transform().localPosition(), rest);
    EXPECT_EQ(late.transform().localPosition(), rest + Vector3(0, 50, 0));
    // The late part is still 50 up; its particles belong to the landing, not to the start of the
    // drop.
    EXPECT_FALSE(late._particles->isPlaying());

    Frames(5, kFrame);
    EXPECT_GT(late.transform().localPosition().y, 0);
    Frames(1, kFrame);  // 1.5 s
    EXPECT_EQ(late.transform().localPosition(), rest);
    EXPECT_TRUE(late._particles->isPlaying());

    // Started again halfway, a drop begins afresh rather than fighting the first.
    late.Animate();
    // After six frames the part hangs 50 above its rest. The second call must measure from the
    // rest position: measured from where the part hangs, the drop would start at 150.
    Frames(6, kFrame);
    late.Animate();
    EXPECT_EQ(late.transform().localPosition(), rest + Vector3(0, 100, 0));
    // Twelve frames are the full 1.5 s again, so the time of the interrupted drop does not count.
    Frames(12, kFrame);
    EXPECT_EQ(late.transform().localPosition(), rest);
}

}  // namespace
}  // namespace velm::test
