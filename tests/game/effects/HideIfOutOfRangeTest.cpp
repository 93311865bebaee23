/*
 * Checks a component that shows one of two items depending on how far the miner is along z. The
 * component acts only when its in-range state changes, so the tests move the miner, run a frame
 * and then compare the state with both items' active flags. A missing item and a missing miner are
 * told apart: the first disables the component, the second only makes it wait.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "game/Effects.h"
#include "tests/game/effects/EffectsFixture.h"

namespace velm::test {
namespace {

using Lines = std::vector<std::string>;
using platform::SceneObject;

class HideIfOutOfRangeTest : public EffectsFixture {
  protected:
    // Both items are created active in every case; the flag decides only whether the hider is
    // given the second one. With the hider at z 100 and a range of 5, the miner is in range
    // strictly between 95 and 105.
    HideIfOutOfRange& Hider(bool withOutOfRangeItem = true) {
        inRange_ = &SceneObject::Create("In Range");
        outOfRange_ = &SceneObject::Create("Out Of Range");
        HideIfOutOfRange& hider = Make<HideIfOutOfRange>("Sign", [&](HideIfOutOfRange& h) {
            h._inRangeItem = inRange_;
            if (withOutOfRangeItem) h._outOfRangeItem = outOfRange_;
            h._range = 5;
        });
        hider.transform().position({0, 0, 100});
        return hider;
    }
    SceneObject* inRange_ = nullptr;
    SceneObject* outOfRange_ = nullptr;
};

TEST_F(HideIfOutOfRangeTest, ShowsOneItemOrTheOtherByTheMinersDistanceAlongZ) {
    HideIfOutOfRange& hider = Hider();
    EXPECT_TRUE(inRange_->activeSelf());  // creation leaves both as the scene has them
    EXPECT_TRUE(outOfRange_->activeSelf());
    struct Step {
        float minerZ;
        bool inRange;
    };
    // The steps at 105 and 95 are exactly 5 away and count as out of range, while 104.5 is inside.
    // The miner's x of 50 and y of 7 would put it far outside if they were measured too.
    const Step steps[] = {{0, false}, {96, true}, {105, false}, {104.5f, true}, {95, false}};
    Miner({0, 0, 0});
    Frames(1);
    // The state starts as out of range, so a miner who is far away from the beginning causes no
    // change.
    EXPECT_FALSE(hider._pIsInRange());
    // Nothing changed, so neither item was touched yet.
    EXPECT_TRUE(inRange_->activeSelf());
    EXPECT_TRUE(outOfRange_->activeSelf());
    for (const Step& step : steps) {
        SCOPED_TRACE(step.minerZ);
        Miner({50, 7, step.minerZ});
        Frames(1);
        EXPECT_EQ(hider._pIsInRange(), step.inRange);
        // At z 0 the state still has not changed, so both items remain active and the comparison
        // below would not hold.
        if (step.minerZ == 0) continue;
        EXPECT_EQ(inRange_->activeSelf(), step.inRange);
        EXPECT_EQ(outOfRange_->activeSelf(), !step.inRange);
    }
    EXPECT_TRUE(log_.Errors().empty());
}

// The miner stands right at the sign, yet the state stays false: the items are checked before the
// range is. Disabling the component limits the error to one over three frames.
TEST_F(HideIfOutOfRangeTest, AMissingItemStopsTheComponentWithoutTouchingTheOther) {
    HideIfOutOfRange& hider = Hider(/*withOutOfRangeItem=*/false);
    Miner({0, 0, 100});
    Frames(3);
    EXPECT_FALSE(hider.enabled());
    EXPECT_FALSE(hider._pIsInRange());
    EXPECT_TRUE(inRange_->activeSelf());
    EXPECT_EQ(log_.Errors(), Lines{"[HideIfOutOfRange] 'Sign' is missing an item to show; it stops"});
}

// The hider stays enabled so that it can start measuring once a miner exists.
TEST_F(HideIfOutOfRangeTest, WithoutAMinerItWaitsWithOneWarning) {
    HideIfOutOfRange& hider = Hider();
    Frames(3);
    EXPECT_TRUE(hider.enabled());
    EXPECT_EQ(log_.Warnings(), Lines{"[HideIfOutOfRange] No miner to measure the range to yet"});
}

}  // namespace
}  // namespace velm::test
