/*
 * Tests two components that are reached through a static instance: SparkController, which starts
 * particle systems, and AudioController, which plays a hit sound at a varying pitch. In both, the
 * first one made keeps the instance, but sparks register on the first frame and audio already at
 * creation. The audio tests add a real audio system to the world, so that plays can be counted as
 * mixer voices. Missing parts are checked through the error log.
 */
#include <memory>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "game/Effects.h"
#include "platform/audio/AudioSystem.h"
#include "platform/random/Random.h"
#include "tests/game/effects/EffectsFixture.h"

namespace velm::test {
namespace {

using Lines = std::vector<std::string>;
using platform::AudioSource;
using platform::ParticleSystem;
using platform::SceneObject;

class SparkControllerTest : public EffectsFixture {
  protected:
    // The component is already on its object when playOnAwake is switched off, so the system is
    // also stopped and cleared. The tests need it idle, so that isPlaying shows the effect of the
    // controller's call alone.
    ParticleSystem& Particles(const std::string& name) {
        ParticleSystem& particles = SceneObject::Create(name).AddComponent<ParticleSystem>();
        particles.main.playOnAwake = false;
        particles.Stop(platform::ParticleSystemStopBehavior::StopEmittingAndClear);
        return particles;
    }
};

TEST_F(SparkControllerTest, PlaysSparksAndSmokeSeparatelyAndTheFirstToStartIsTheInstance) {
    ParticleSystem& sparks = Particles("Sparks");
    ParticleSystem& smoke = Particles("Smoke");
    auto configure = [&](SparkController& c) {
        c.myPS = &sparks;
        c.mySmoke = &smoke;
    };
    SparkController& first = Make<SparkController>("Sparks A", configure);
    Make<SparkController>("Sparks B", configure);
    EXPECT_FALSE(SparkController::instance);  // set before the first frame, not at creation
    Frames(1);
    EXPECT_EQ(SparkController::instance.get(), &first);
    first.PlayAnim();
    EXPECT_TRUE(sparks.isPlaying());
    // Sparks and smoke have separate calls, so starting one must leave the other idle.
    EXPECT_FALSE(smoke.isPlaying());
    first.PlaySmoke();
    EXPECT_TRUE(smoke.isPlaying());
}

TEST_F(SparkControllerTest, MissingParticlesAreReported) {
    SparkController& controller = Make<SparkController>("Sparks", [](SparkController&) {});
    controller.PlayAnim();
    controller.PlaySmoke();
    EXPECT_EQ(log_.Errors(), (Lines{"[SparkController] No spark particles on 'Sparks'",
                                    "[SparkController] No smoke particles on 'Sparks'"}));
}

class AudioControllerTest : public EffectsFixture {
  protected:
    // The audio system joins the world only after the base fixture has been set up. The world is
    // handed a reference while this fixture keeps ownership.
    void SetUp() override {
        EffectsFixture::SetUp();
        audio_ = std::make_unique<platform::AudioSystem>();
        world().AddSystem(*audio_);
        hit_ = &platform::AudioClip::Create(
            "Hit",
            platform::AudioSamples{1, platform::AudioSystem::kSampleRate, std::vector<float>(4800, 0.5f)});
    }
    // The reverse of SetUp: the system leaves the world before it is destroyed, so the world never
    // refers to a dead system, and the base fixture is torn down last.
    void TearDown() override {
        world().RemoveSystem(*audio_);
        audio_.reset();
        EffectsFixture::TearDown();
    }
    std::unique_ptr<platform::AudioSystem> audio_;
    platform::AudioClip* hit_ = nullptr;
};

TEST_F(AudioControllerTest, PlaysTheHitOnceOnItsSourceAndVariesThePitch) {
    // The source is added inside the configuring step because the controller looks up its source
    // when it wakes. Added afterwards, it would be missed.
    AudioController& controller = Make<AudioController>("Audio", [&](AudioController& c) {
        c.sceneObject().AddComponent<AudioSource>();
        c._playMineHit = hit_;
    });
    Make<AudioController>("Audio 2", [](AudioController&) {});
    EXPECT_EQ(AudioController::instance.get(), &controller);  // the first created
    AudioSource& source = *controller.GetComponent<AudioSource>();
    EXPECT_EQ(controller._audioSource.get(), &source);
    // A fixed seed makes the twenty pitches the same on every run, so the check for more than one
    // distinct pitch cannot fail by chance.
    platform::Random::InitState(7);
    std::set<float> pitches;
    for (int i = 0; i < 20; ++i) {
        controller.PlayMineHit();
        EXPECT_GE(source.pitch(), AudioController::MIN_PITCH);
        EXPECT_LE(source.pitch(), AudioController::MAX_PITCH);
        pitches.insert(source.pitch());
    }
    EXPECT_GT(pitches.size(), 1u);
    // Twenty plays give twenty voices: each hit sounds over the earlier ones and does not cut them
    // off. No frame runs between the plays.
    EXPECT_EQ(audio_->mixer().voiceCount(), 20);
    EXPECT_TRUE(source.isPlaying());
}

// The clip is set here, so the missing source is the only reason for silence. One error reports
// the lack of a source and a second the play that was skipped, and no voice reaches the mixer.
TEST_F(AudioControllerTest, WithoutASourceSoundsAreSkippedWithErrors) {
    AudioController& controller =
        Make<AudioController>("Audio", [&](AudioController& c) { c._playMineHit = hit_; });
    controller.PlayMineHit();
    EXPECT_EQ(log_.Errors(), (Lines{"[AudioController] 'Audio' has no audio source; sounds are skipped",
                                    "[AudioController] No audio source to play on 'Audio'"}));
    EXPECT_EQ(audio_->mixer().voiceCount(), 0);
}

}  // namespace
}  // namespace velm::test
