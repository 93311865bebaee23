// Which sound the game plays on which event: GameSounds watches the game from frame to frame and
// starts one-shots on its source, heard here through a recording audio system.

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "game/GameSounds.h"
#include "game/PlayerData.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "tests/game/GameSceneFixture.h"
#include "tests/support/RecordingAudio.h"

namespace velm::test {
namespace {

using Clips = std::vector<std::string>;
using platform::SceneObject;

class GameSoundsTest : public GameSceneFixture {
  protected:
    void SetUp() override {
        GameSceneFixture::SetUp();
        audio_.emplace();
        MakeMainCamera();
        MakeHud();
        MakeUpgrades(100);
        currency_ = &MakeCurrency();
        MakeLevel({-4, 0, 0}, {4, 0, 0});
    }
    void TearDown() override {
        audio_.reset();
        GameSceneFixture::TearDown();
    }

    // The sounds on their own source, one short clip per sound named after it.
    GameSounds& MakeSounds() {
        SceneObject& object = SceneObject::Create("Sounds");
        object.SetActive(false);
        auto& source = object.AddComponent<platform::AudioSource>();
        source.playOnAwake(false);
        auto& sounds = object.AddComponent<GameSounds>();
        sounds._source = &source;
        sounds._coin = &Clip("Coin");
        sounds._pickup = &Clip("Pickup");
        sounds._upgrade = &Clip("Upgrade");
        sounds._fuse = &Clip("Fuse");
        sounds._boom = &Clip("Boom");
        sounds._fanfare = &Clip("Fanfare");
        object.SetActive(true);
        return sounds;
    }
    static platform::AudioClip& Clip(const std::string& name) {
        return platform::AudioClip::Create(name,
                                           platform::AudioSamples{1, 48000, std::vector<float>(480, 0.1f)});
    }
    // A thrown charge, out in the world until it goes off (its pool then takes it back: inactive).
    SceneObject& Charge() {
        SceneObject& charge = SceneObject::Create("TNT Charge");
        charge.SetActive(false);
        charge.AddComponent<TntController>();
        charge.SetActive(true);
        return charge;
    }

    std::optional<RecordingAudio> audio_;
    CurrencyController* currency_ = nullptr;
};

TEST_F(GameSoundsTest, EachGameEventPlaysItsSoundOnce) {
    MakeSounds();
    Frames(1);
    SceneObject* charge = nullptr;
    struct Step {
        const char* what;
        std::function<void()> act;
        Clips heard;
    };
    const Step steps[] = {
        {"nothing happens", [] {}, {}},
        {"money comes in from the forge", [&] { currency_->IncrementCurrentMoney(5); }, {"Coin"}},
        {"a chunk reaches the miner", [&] { currency_->AddToCarriedRocks(RockType::Silver); }, {"Pickup"}},
        {"a deposit takes one from the carried ore", [&] { currency_->DepositRock(RockType::Silver); }, {}},
        {"a purchase: money spent, power up",
         [&] {
             currency_->DecrementCurrentMoney(5);
             PlayerData::_pPower(PlayerData::_pPower() + 1);
         },
         {"Upgrade"}},
        {"a volley is thrown: one carried TNT spent",
         [&] {
             currency_->IncrementTnt();
             charge = &Charge();
         },
         {}},
        {"then the throw spends it", [&] { currency_->DecrementTnt(); }, {"Fuse"}},
        {"the charge is still out", [] {}, {}},
        {"the charge goes off", [&] { charge->SetActive(false); }, {"Boom"}},
        {"the level is completed",
         [] { LevelController::_pInstance()->_isCurrLevelComplete = true; },
         {"Fanfare"}},
        {"and stays complete", [] {}, {}},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        audio_->TakeClips();
        step.act();
        Frames(1);
        EXPECT_EQ(audio_->TakeClips(), step.heard);
    }
}

// A volley of three charges booms once when they go off in one frame, and again for a charge that
// goes off later.
TEST_F(GameSoundsTest, ChargesGoingOffTogetherBoomOnce) {
    MakeSounds();
    currency_->IncrementTnt();
    Frames(1);
    SceneObject& first = Charge();
    SceneObject& second = Charge();
    SceneObject& late = Charge();
    currency_->DecrementTnt();
    Frames(1);
    EXPECT_EQ(audio_->TakeClips(), Clips{"Fuse"});
    first.SetActive(false);
    second.SetActive(false);
    Frames(1);
    EXPECT_EQ(audio_->TakeClips(), Clips{"Boom"});
    Frames(10);
    late.SetActive(false);
    Frames(1);
    EXPECT_EQ(audio_->TakeClips(), Clips{"Boom"});
}

// Coins landing in one frame, or closer together than the tick interval, tick once.
TEST_F(GameSoundsTest, CoinsCloserThanTheTickIntervalTickOnce) {
    GameSounds& sounds = MakeSounds();
    sounds._minTickInterval = 0.06f;
    Frames(1);
    currency_->IncrementCurrentMoney(5);
    currency_->IncrementCurrentMoney(5);
    Frames(1);
    EXPECT_EQ(audio_->TakeClips(), Clips{"Coin"});
    // 1/60 s later, then 2/60 s later: within 0.06 s of the tick.
    for (int frame = 0; frame < 2; ++frame) {
        currency_->IncrementCurrentMoney(5);
        Frames(1);
    }
    EXPECT_EQ(audio_->TakeClips(), Clips{});
    Frames(2);
    currency_->IncrementCurrentMoney(5);
    Frames(1);
    EXPECT_EQ(audio_->TakeClips(), Clips{"Coin"});
}

// The first frame only notes where the game stands: a resumed game with money, ore, power and
// TNT makes no sound of them.
TEST_F(GameSoundsTest, AResumedGameStartsSilently) {
    PlayerData::_pMoney(500);
    PlayerData::_pPower(4);
    currency_->AddToCarriedRocks(RockType::Gold);
    currency_->IncrementTnt();
    MakeSounds();
    Frames(3);
    EXPECT_EQ(audio_->TakeClips(), Clips{});
}

// Every sound goes to the sounds' own source at full volume scale, and a missing clip is skipped.
TEST_F(GameSoundsTest, SoundsPlayOnTheirSourceAndMissingClipsAreSkipped) {
    GameSounds& sounds = MakeSounds();
    sounds._coin = nullptr;
    Frames(1);
    currency_->IncrementCurrentMoney(5);
    currency_->AddToCarriedRocks(RockType::Silver);
    Frames(1);
    ASSERT_EQ(audio_->played().size(), 1u);
    EXPECT_EQ(audio_->played()[0].clip, "Pickup");
    EXPECT_EQ(audio_->played()[0].object, "Sounds");
    EXPECT_EQ(audio_->played()[0].volumeScale, 1);
}

}  // namespace
}  // namespace velm::test
