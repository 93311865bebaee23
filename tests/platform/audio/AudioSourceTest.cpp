/*
 * Plays clips through AudioSource components and checks what reaches the AudioSystem's mixer. In
 * most tests the system has silent output, so simulated frames move the voices on, and a test that
 * needs the actual samples calls Mix itself. Two tests ask for a real device through SDL, choosing
 * the driver with an environment variable that has to be set before the AudioSystem is built. One
 * fixture leaves the system out altogether to see how sources behave alone.
 */
#include <SDL.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <thread>

#include <gtest/gtest.h>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"
#include "platform/data/AssetsFolder.h"
#include "platform/scene/SceneObject.h"
#include "tests/support/WorldFixture.h"

namespace velm::test {
namespace {

using platform::AudioClip;
using platform::AudioSamples;
using platform::AudioSource;
using platform::AudioSystem;
using platform::SceneObject;

// A clip of `seconds` at the system's rate, every sample `value`.
AudioClip& Constant(float seconds, float value = 0.5f) {
    // The cast drops a fraction of a frame, so a clip is never longer than asked.
    int frames = static_cast<int>(seconds * AudioSystem::kSampleRate);
    return AudioClip::Create("Constant",
                             AudioSamples{1, AudioSystem::kSampleRate,
                                          std::vector<float>(static_cast<std::size_t>(frames), value)});
}

class AudioSourceTest : public WorldFixture {
  protected:
    void SetUp() override {
        WorldFixture::SetUp();
        // Built with the default output, which is silent; the base SetUp comes first because the
        // system is then added to its world.
        audio_ = std::make_unique<AudioSystem>();
        world().AddSystem(*audio_);
    }
    void TearDown() override {
        // The world was handed a reference to the system, so it has to let go before reset()
        // destroys the object.
        world().RemoveSystem(*audio_);
        audio_.reset();
        WorldFixture::TearDown();
    }
    AudioSource& Source() {
        auto& go = SceneObject::Create("Speaker");
        return go.AddComponent<AudioSource>();
    }
    // Owns the system; a test that replaces it must leave a registered one behind for TearDown.
    std::unique_ptr<AudioSystem> audio_;
};

TEST_F(AudioSourceTest, SilentOutputPlaysClipsOutInRealTime) {
    EXPECT_EQ(audio_->output(), platform::AudioOutput::Silent);
    auto& source = Source();
    source.clip(&Constant(0.5f));
    source.Play();
    EXPECT_TRUE(source.isPlaying());
    // 29 / 60 = 0.483 s is just short of the 0.5 s clip; the two frames after it reach 31 / 60 =
    // 0.517 s.
    Frames(29, 1.0 / 60.0);
    EXPECT_TRUE(source.isPlaying());
    Frames(2, 1.0 / 60.0);
    EXPECT_FALSE(source.isPlaying());
}

TEST_F(AudioSourceTest, OneShotsPlayOnTopAndPitchAppliesToWhatIsPlaying) {
    auto& source = Source();
    auto& hit = Constant(0.2f);
    source.PlayOneShot(&hit, 0.5f);
    source.PlayOneShot(&hit, 1);
    EXPECT_EQ(audio_->mixer().voiceCount(), 2);
    source.pitch(2);        // as a controller varies the pitch right after a one-shot
    // At pitch 2 the 0.2 s clip takes 0.1 s, and 7 / 60 = 0.117 s is past that; at pitch 1 it
    // would still be playing.
    Frames(7, 1.0 / 60.0);  // over 0.1 s at double speed
    EXPECT_FALSE(source.isPlaying());
    source.PlayOneShot(nullptr, 1);
    source.PlayOneShot(nullptr, 1);
    EXPECT_EQ(log_.Warnings(),
              (std::vector<std::string>{"[AudioSource] PlayOneShot was called with no clip on 'Speaker'"}));
}

// Listeners hear of every clip a source starts, with its volume scale; a missing clip starts
// nothing and says nothing.
TEST_F(AudioSourceTest, EveryStartedClipIsReportedWithItsSourceAndVolumeScale) {
    struct Heard {
        const AudioSource* source;
        const AudioClip* clip;
        float volumeScale;
    };
    // Entries hold addresses, so the checks below compare identity: the same source and clip
    // objects, not equal ones.
    std::vector<Heard> heard;
    audio_->onPlay().Add([&heard](const AudioSource& source, const AudioClip& clip, float volumeScale) {
        heard.push_back({&source, &clip, volumeScale});
    });
    auto& source = Source();
    AudioClip& music = Constant(0.5f);
    AudioClip& blip = Constant(0.1f);
    source.clip(&music);
    source.Play();
    source.PlayOneShot(&blip, 0.25f);
    source.PlayOneShot(nullptr);
    ASSERT_EQ(heard.size(), 2u);
    EXPECT_EQ(heard[0].source, &source);
    EXPECT_EQ(heard[0].clip, &music);
    EXPECT_EQ(heard[0].volumeScale, 1);
    EXPECT_EQ(heard[1].clip, &blip);
    EXPECT_EQ(heard[1].volumeScale, 0.25f);
}

TEST_F(AudioSourceTest, VolumeMuteAndLoopReachTheMixer) {
    auto& source = Source();
    source.clip(&Constant(0.01f, 0.8f));
    source.loop(true);
    source.volume(0.5f);
    source.Play();
    // Two floats are one stereo frame, which is what Mix is asked for.
    std::vector<float> out(2);
    audio_->mixer().Mix(out.data(), 1);
    // Sample value 0.8 times volume 0.5.
    EXPECT_FLOAT_EQ(out[0], 0.4f);
    Frames(30, 1.0 / 60.0);  // far longer than the clip: it loops
    EXPECT_TRUE(source.isPlaying());
    source.mute(true);
    audio_->mixer().Mix(out.data(), 1);
    // The voice is still looping, so the zero comes from the mute and not from a finished clip.
    EXPECT_EQ(out[0], 0);
    // Volumes above the range are clamped to 1.
    source.volume(7);
    EXPECT_EQ(source.volume(), 1);
    source.Stop();
    EXPECT_FALSE(source.isPlaying());
}

TEST_F(AudioSourceTest, PlayOnAwakeAndDisablingOrDestroyingStops) {
    auto& go = SceneObject::Create("Music");
    // The object is switched off before the component is added, so the clip is already in place
    // when activation starts playback without a Play() call.
    go.SetActive(false);
    auto& source = go.AddComponent<AudioSource>();
    source.clip(&Constant(1));
    go.SetActive(true);
    EXPECT_TRUE(source.isPlaying());
    source.enabled(false);
    EXPECT_FALSE(source.isPlaying());
    source.enabled(true);
    // Gives the source a voice that is surely playing when its object is destroyed.
    source.PlayOneShot(source.clip());
    platform::Destroy(go);
    Frames(1);
    EXPECT_EQ(audio_->mixer().voiceCount(), 0);
}

TEST_F(AudioSourceTest, ClipDestroyedWhilePlayingKeepsItsSoundUntilTheVoiceEnds) {
    auto& source = Source();
    auto& clip = Constant(0.1f);
    source.PlayOneShot(&clip);
    // The voice has to keep the samples alive on its own, since the clip asset is destroyed before
    // the first mix.
    platform::Asset::DestroyAsset(clip);
    std::vector<float> out(2);
    audio_->mixer().Mix(out.data(), 1);
    EXPECT_FLOAT_EQ(out[0], 0.5f);
    EXPECT_EQ(source.clip(), nullptr);
}

// Derives straight from WorldFixture, so no AudioSystem is ever added to the world.
class NoAudioSystemTest : public WorldFixture {};

TEST_F(NoAudioSystemTest, SourcesStayQuietAndSayOnce) {
    auto& source = SceneObject::Create("Speaker").AddComponent<AudioSource>();
    auto& clip = Constant(0.1f);
    source.clip(&clip);
    source.Play();
    source.PlayOneShot(&clip);
    Frames(2);
    EXPECT_FALSE(source.isPlaying());
    EXPECT_EQ(log_.Infos(), (std::vector<std::string>{"[AudioSource] No AudioSystem: sources play nothing"}));
}

TEST_F(AudioSourceTest, HeadlessAudioNeverStartsSdlAudio) {
    auto& source = Source();
    source.clip(&Constant(0.1f));
    source.Play();
    Frames(10);
    EXPECT_EQ(SDL_WasInit(SDL_INIT_AUDIO), 0u);
}

// SDL's dummy driver stands in for a sound card: its thread pulls frames from the mixer.
TEST_F(AudioSourceTest, DeviceOutputFeedsSdlsAudioThread) {
    // The silent system from SetUp has to leave the world before a device system takes its place.
    world().RemoveSystem(*audio_);
    audio_.reset();
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    audio_ = std::make_unique<AudioSystem>(platform::AudioOutput::Device);
    world().AddSystem(*audio_);
    ASSERT_EQ(audio_->output(), platform::AudioOutput::Device) << ::testing::PrintToString(log_.Warnings());
    EXPECT_NE(SDL_WasInit(SDL_INIT_AUDIO), 0u);
    auto& source = Source();
    source.clip(&Constant(0.05f));
    source.Play();
    // No frames are run in the loop, so only SDL's thread can finish the 0.05 s clip. The deadline
    // turns a device that never pulls into a failure instead of an endless wait.
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (source.isPlaying() && std::chrono::steady_clock::now() < deadline) {
        source.volume(0.5f);  // changes from this thread while SDL's mixes
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    EXPECT_FALSE(source.isPlaying());
    world().RemoveSystem(*audio_);
    // Destroying the system also shuts SDL audio down, which is checked below before a silent
    // system is put back for TearDown.
    audio_.reset();
    unsetenv("SDL_AUDIODRIVER");
    EXPECT_EQ(SDL_WasInit(SDL_INIT_AUDIO), 0u);
    audio_ = std::make_unique<AudioSystem>();
    world().AddSystem(*audio_);
}

TEST_F(AudioSourceTest, DeviceThatCannotOpenFallsBackToSilent) {
    setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    AudioSystem fallback(platform::AudioOutput::Device);
    // The driver is chosen during construction, so the variable can go at once and does not reach
    // later tests.
    unsetenv("SDL_AUDIODRIVER");
    EXPECT_EQ(fallback.output(), platform::AudioOutput::Silent);
    ASSERT_EQ(log_.Warnings().size(), 1u);
    // Only the start is compared, as the reason in the brackets is SDL's own text.
    EXPECT_EQ(log_.Warnings()[0].rfind("[AudioSystem] No audio device (", 0), 0u) << log_.Warnings()[0];
    EXPECT_EQ(SDL_WasInit(SDL_INIT_AUDIO), 0u);
}

}  // namespace
}  // namespace velm::test
