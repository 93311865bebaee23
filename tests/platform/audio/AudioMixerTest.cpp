#include <atomic>
#include <chrono>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "platform/audio/AudioMixer.h"

namespace velm::test {
namespace {

using platform::AudioMixer;
using platform::AudioSamples;

std::shared_ptr<const AudioSamples> Mono(std::vector<float> values, int frequency = 1000) {
    return std::make_shared<const AudioSamples>(AudioSamples{1, frequency, std::move(values)});
}

// Mixes `frames` frames and returns the left channel.
std::vector<float> Left(AudioMixer& mixer, int frames) {
    std::vector<float> out(static_cast<std::size_t>(frames) * 2, 99.0f);
    mixer.Mix(out.data(), frames);
    std::vector<float> left;
    for (int i = 0; i < frames; ++i)
        left.push_back(out[static_cast<std::size_t>(i) * 2]);
    return left;
}

TEST(AudioMixerTest, GainIsVolumeTimesScaleAndMonoFillsBothChannels) {
    AudioMixer mixer(1000);
    int s = mixer.CreateSource();
    mixer.SetSource(s, 0.5f, 1, false, false);
    mixer.Play(s, Mono({0.8f, 0.8f}), 0.5f, false);
    std::vector<float> out(4);
    mixer.Mix(out.data(), 2);
    EXPECT_EQ(out, (std::vector<float>{0.2f, 0.2f, 0.2f, 0.2f}));
    EXPECT_FALSE(mixer.IsPlaying(s));
}

TEST(AudioMixerTest, PitchAndSampleRateSetHowFastAClipIsRead) {
    AudioMixer mixer(1000);
    int s = mixer.CreateSource();
    mixer.Play(s, Mono({0, 1, 0, -1}, 500), 1, true);  // half the mixer's rate: interpolated
    EXPECT_EQ(Left(mixer, 8), (std::vector<float>{0, 0.5f, 1, 0.5f, 0, -0.5f, -1, -1}));
    EXPECT_FALSE(mixer.IsPlaying(s));

    mixer.SetSource(s, 1, 2, false, false);
    mixer.Play(s, Mono({0, 1, 2, 3, 4, 5}), 1, true);
    auto left = Left(mixer, 4);
    EXPECT_EQ(left[0], 0);
    EXPECT_EQ(left[1], 1);  // clamped to 1 at the output
    EXPECT_EQ(left[3], 0);  // three frames used up six samples
    EXPECT_FALSE(mixer.IsPlaying(s));
}

TEST(AudioMixerTest, MainVoiceLoopsAndIsReplacedWhileOneShotsAddUpAndEnd) {
    AudioMixer mixer(1000);
    int s = mixer.CreateSource();
    mixer.SetSource(s, 1, 1, true, false);
    mixer.Play(s, Mono({0.1f, 0.2f}), 1, true);
    mixer.Play(s, Mono({0.3f, 0.3f, 0.3f}), 1, false);
    auto left = Left(mixer, 5);
    EXPECT_NEAR(left[0], 0.4f, 1e-6f);
    EXPECT_NEAR(left[1], 0.5f, 1e-6f);
    EXPECT_NEAR(left[2], 0.4f, 1e-6f);  // the loop came round
    EXPECT_NEAR(left[3], 0.2f, 1e-6f);  // the one-shot is over
    EXPECT_EQ(mixer.voiceCount(), 1);
    mixer.Play(s, Mono({0.05f}), 1, true);  // replaces the looping main voice
    EXPECT_EQ(mixer.voiceCount(), 1);
    EXPECT_NEAR(Left(mixer, 1)[0], 0.05f, 1e-6f);
    mixer.Stop(s);
    EXPECT_FALSE(mixer.IsPlaying(s));
}

TEST(AudioMixerTest, MuteSilencesAndRemovedSourcesStopAtOnce) {
    AudioMixer mixer(1000);
    int a = mixer.CreateSource();
    int b = mixer.CreateSource();
    mixer.Play(a, Mono(std::vector<float>(100, 0.5f)), 1, true);
    mixer.Play(b, Mono(std::vector<float>(100, 0.25f)), 1, true);
    mixer.SetSource(a, 1, 1, false, true);
    EXPECT_NEAR(Left(mixer, 1)[0], 0.25f, 1e-6f);
    mixer.RemoveSource(b);
    EXPECT_EQ(Left(mixer, 1)[0], 0);
    EXPECT_TRUE(mixer.IsPlaying(a));
    EXPECT_FALSE(mixer.IsPlaying(b));
    mixer.Play(b, Mono({1}), 1, true);  // a removed source takes nothing
    EXPECT_EQ(mixer.voiceCount(), 1);
}

TEST(AudioMixerTest, AdvancePlaysVoicesOutByTimeKeepingFractions) {
    AudioMixer mixer(1024);
    int s = mixer.CreateSource();
    mixer.Play(s, Mono(std::vector<float>(100, 0.1f), 1024), 1, true);
    for (int i = 0; i < 199; ++i)
        mixer.Advance(1.0 / 2048.0);  // half a frame each: 99.5 frames
    EXPECT_TRUE(mixer.IsPlaying(s));
    mixer.Advance(1.0 / 2048.0);
    EXPECT_FALSE(mixer.IsPlaying(s));
}

// Advancing moves voices as mixing the same frames would: a pitched voice ends after the same
// frame, a looping one keeps its place in the loop (seen in the next mixed sample).
TEST(AudioMixerTest, AdvanceEndsAndWrapsVoicesWhereMixingWould) {
    struct Case {
        const char* name;
        float pitch;
        bool loop;
        int frames;  // advanced (or mixed) before the look
    };
    const Case cases[] = {
        {"ends a frame early at pitch 1.5", 1.5f, false, 6}, {"still plays before that", 1.5f, false, 5},
        {"wraps a loop at pitch 1", 1.0f, true, 13},         {"wraps a loop at pitch 0.5", 0.5f, true, 25},
        {"pitch 0 never moves", 0.0f, false, 1000},
    };
    const std::vector<float> ramp = {0.0f, 0.1f, 0.2f, 0.3f, 0.4f, 0.5f, 0.6f, 0.7f, 0.8f};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        AudioMixer advanced(1000), mixed(1000);
        for (AudioMixer* mixer : {&advanced, &mixed}) {
            int s = mixer->CreateSource();
            mixer->SetSource(s, 1, c.pitch, c.loop, false);
            mixer->Play(s, Mono(ramp, 1000), 1, true);
        }
        advanced.Advance(c.frames / 1000.0);
        Left(mixed, c.frames);
        EXPECT_EQ(advanced.voiceCount(), mixed.voiceCount());
        std::vector<float> nextAdvanced = Left(advanced, 1), nextMixed = Left(mixed, 1);
        EXPECT_FLOAT_EQ(nextAdvanced[0], nextMixed[0]);
    }
}

// The frame thread changes voices while a device thread mixes (ASan/TSan see any race).
TEST(AudioMixerTest, MixingOnAnotherThreadWhileSourcesChange) {
    AudioMixer mixer(48000);
    auto clip = Mono(std::vector<float>(480, 0.1f), 48000);
    std::atomic<bool> done{false};
    std::atomic<int> mixes{0};
    std::thread device([&] {
        std::vector<float> out(512 * 2);
        while (!done) {
            mixer.Mix(out.data(), 512);
            ++mixes;
            std::this_thread::sleep_for(std::chrono::microseconds(50));  // a device asks now and then
        }
    });
    std::vector<int> sources;
    for (int i = 0; i < 500; ++i) {
        int s = mixer.CreateSource();
        sources.push_back(s);
        mixer.SetSource(s, 0.5f, 1.0f + static_cast<float>(i % 5) * 0.1f, i % 3 == 0, false);
        mixer.Play(s, clip, 1, i % 2 == 0);
        if (i % 7 == 0) mixer.Stop(sources[static_cast<std::size_t>(i / 2)]);
        if (i >= 16)
            mixer.RemoveSource(sources[static_cast<std::size_t>(i - 16)]);  // a few dozen voices at most
        (void)mixer.IsPlaying(s);
    }
    while (mixes < 10)
        std::this_thread::yield();
    done = true;
    device.join();
    for (int s : sources)
        mixer.RemoveSource(s);
    EXPECT_EQ(mixer.voiceCount(), 0);
}

}  // namespace
}  // namespace velm::test
