/*
 * Checks the two ways samples come into being: generated from a ToneSpec and decoded from the
 * bytes of a WAV file. Tones are judged by measurable traits such as length, peak and zero
 * crossings, not sample by sample. WAV input is put together in memory by small helpers, so each
 * test controls every header field and knows the exact floats to expect. Both functions report
 * failure through an empty result and an error text.
 */
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/audio/ToneGenerator.h"
#include "platform/audio/WavDecoder.h"

namespace velm::test {
namespace {

using platform::ToneSpec;
using platform::ToneWaveform;

// Counts sign changes between neighbouring samples, with zero taken as positive: {1, 0, -1} is one
// crossing, not two.
int ZeroCrossings(const std::vector<float>& data) {
    int crossings = 0;
    for (std::size_t i = 1; i < data.size(); ++i)
        if ((data[i - 1] < 0) != (data[i] < 0)) ++crossings;
    return crossings;
}

TEST(ToneGeneratorTest, ToneHasItsPitchLengthAndEnvelope) {
    ToneSpec tone;
    tone.frequency = 440;
    tone.duration = 1;
    tone.sampleRate = 48000;
    tone.volume = 0.5f;
    std::string error;
    auto samples = platform::GenerateTone(tone, error);
    ASSERT_TRUE(samples) << error;
    EXPECT_EQ(samples->frames(), 48000);
    EXPECT_EQ(samples->channels, 1);
    // A wave crosses zero twice a cycle, so 440 Hz for 1 s gives 880; the tolerance allows for the
    // ends.
    EXPECT_NEAR(ZeroCrossings(samples->data), 880, 2);
    EXPECT_EQ(samples->data.front(), 0);  // fades in
    EXPECT_EQ(samples->data.back(), 0);   // and out
    float peak = 0;
    for (float v : samples->data)
        peak = std::max(peak, std::fabs(v));
    EXPECT_NEAR(peak, 0.5f, 1e-3f);

    tone.frequencyEnd = 220;  // a falling sweep crosses less often
    auto sweep = platform::GenerateTone(tone, error);
    // The sweep averages (440 + 220) / 2 = 330 Hz over the second, hence 660 crossings.
    EXPECT_NEAR(ZeroCrossings(sweep->data), 660, 4);
}

TEST(ToneGeneratorTest, NoiseIsTheSameForASeedAndDiffersBetweenSeeds) {
    ToneSpec tone;
    tone.waveform = ToneWaveform::Noise;
    tone.duration = 0.05f;
    std::string error;
    auto a = platform::GenerateTone(tone, error);
    auto b = platform::GenerateTone(tone, error);
    tone.seed = 2;
    auto c = platform::GenerateTone(tone, error);
    EXPECT_EQ(a->data, b->data);
    EXPECT_NE(a->data, c->data);
    for (float v : a->data)
        EXPECT_LE(std::fabs(v), 0.5f);
}

TEST(ToneGeneratorTest, DescriptionsOutOfRangeAreRefused) {
    struct Case {
        // A plain function pointer is enough because the lambdas capture nothing.
        void (*spoil)(ToneSpec&);
        const char* error;
    };
    const Case cases[] = {
        {[](ToneSpec& s) { s.duration = 0; }, "a duration above 0 and up to 60 seconds"},
        {[](ToneSpec& s) { s.duration = 1e9f; }, "a duration above 0 and up to 60 seconds"},
        {[](ToneSpec& s) { s.sampleRate = 100; }, "a sample rate of 8000 to 192000"},
        {[](ToneSpec& s) { s.frequency = std::nanf(""); }, "frequencies of 0 to 20000 Hz"},
        {[](ToneSpec& s) { s.volume = 2; },
         "a volume of 0 to 1 and attack and release times of 0 or more seconds"},
    };
    for (const Case& c : cases) {
        // A new spec for each case, so just the one spoiled field can cause the refusal.
        ToneSpec tone;
        c.spoil(tone);
        std::string error;
        EXPECT_FALSE(platform::GenerateTone(tone, error));
        EXPECT_EQ(error, c.error);
    }
}

// A WAV file's bytes: RIFF header, fmt chunk and data chunk.
std::string Wav(int format, int channels, int rate, int bits, const std::string& data) {
    // WAV numbers are little-endian, so the lowest byte comes first whatever the host's byte
    // order.
    auto u32 = [](std::uint32_t v) {
        return std::string{char(v), char(v >> 8), char(v >> 16), char(v >> 24)};
    };
    auto u16 = [](std::uint16_t v) { return std::string{char(v), char(v >> 8)}; };
    // These fields come to 16 bytes. For 22050 Hz mono at 16 bits the byte rate is 22050 * 1 * 16
    // / 8 = 44100 and the block size 2.
    std::string fmt =
        u16(static_cast<std::uint16_t>(format)) + u16(static_cast<std::uint16_t>(channels)) +
        u32(static_cast<std::uint32_t>(rate)) + u32(static_cast<std::uint32_t>(rate * channels * bits / 8)) +
        u16(static_cast<std::uint16_t>(channels * bits / 8)) + u16(static_cast<std::uint16_t>(bits));
    std::string body = "WAVE" + std::string("fmt ") + u32(static_cast<std::uint32_t>(fmt.size())) + fmt +
                       "data" + u32(static_cast<std::uint32_t>(data.size())) + data;
    // The RIFF size counts what follows it: with 8 data bytes that is 4 + 8 + 16 + 8 + 8 = 44, in
    // a file of 52 bytes.
    return "RIFF" + u32(static_cast<std::uint32_t>(body.size())) + body;
}

std::string Int16s(std::initializer_list<std::int16_t> values) {
    std::string out;
    for (std::int16_t v : values) {
        // Going through unsigned keeps the bit pattern of negative values: -32768 becomes 0x8000
        // and is written as 00 80.
        auto u = static_cast<std::uint16_t>(v);
        out += char(u & 0xff);
        out += char(u >> 8);
    }
    return out;
}

TEST(WavDecoderTest, DecodesPcmAndFloatToFloatFrames) {
    std::string error;
    auto mono = platform::DecodeWav(Wav(1, 1, 22050, 16, Int16s({0, 16384, -32768, 32767})), error);
    ASSERT_TRUE(mono) << error;
    EXPECT_EQ(mono->channels, 1);
    EXPECT_EQ(mono->frequency, 22050);
    // Samples are divided by 32768, so -32768 gives exactly -1 while 32767 stays just below 1.
    EXPECT_EQ(mono->data, (std::vector<float>{0, 0.5f, -1, 32767.0f / 32768.0f}));

    // 8-bit samples are unsigned around 128: 192 becomes (192 - 128) / 128 = 0.5 and 0 becomes -1.
    // Four bytes in two channels make two frames.
    auto stereo8 =
        platform::DecodeWav(Wav(1, 2, 8000, 8, std::string{char(128), char(0), char(192), char(255)}), error);
    ASSERT_TRUE(stereo8) << error;
    EXPECT_EQ(stereo8->channels, 2);
    EXPECT_EQ(stereo8->frames(), 2);
    EXPECT_EQ(stereo8->data, (std::vector<float>{0, -1, 0.5f, 127.0f / 128.0f}));

    // Format 3 is IEEE float, so the values must come through unchanged.
    float values[2] = {0.25f, -0.75f};
    std::string floats(reinterpret_cast<const char*>(values), sizeof values);
    auto f32 = platform::DecodeWav(Wav(3, 1, 48000, 32, floats), error);
    ASSERT_TRUE(f32) << error;
    EXPECT_EQ(f32->data, (std::vector<float>{0.25f, -0.75f}));
}

TEST(WavDecoderTest, BrokenFilesGiveAnErrorNotACrash) {
    std::string good = Wav(1, 1, 22050, 16, Int16s({1, 2, 3}));
    // In turn: no bytes, a bare tag, a file cut at byte 30 inside the fmt chunk that ends at 36, a
    // file with no fmt or data chunk, and one without samples. The length 20 is given because the
    // string would otherwise end at its first zero byte.
    for (const std::string& bytes :
         {std::string(), std::string("RIFF"), good.substr(0, 30),
          std::string("RIFF\x10\0\0\0WAVEjunkjunkjunk", 20), Wav(1, 1, 22050, 16, "")}) {
        std::string error;
        EXPECT_FALSE(platform::DecodeWav(bytes, error));
        EXPECT_FALSE(error.empty());
    }
}

}  // namespace
}  // namespace velm::test
