/*
 * Synthesises a mono buffer from a tone description. The description is checked first, so the
 * sample loop can rely on finite, bounded numbers. Each frame then takes a raw value from a
 * waveform or from a noise generator, and scales it by a fade envelope and the volume. Phase and
 * noise state carry over from frame to frame, so frames must be made in order.
 */
#include "platform/audio/ToneGenerator.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace platform {

namespace {
constexpr double kTwoPi = 6.283185307179586;
constexpr float kMaximumDuration = 60;

// The finite check turns away NaN and infinities before they reach the frame count or the phase.
bool InRange(float value, float lo, float hi) {
    return std::isfinite(value) && value >= lo && value <= hi;
}

// One waveform period of phase 0..1 at amplitude 1.
float Wave(ToneWaveform waveform, double phase) {
    switch (waveform) {
        case ToneWaveform::Sine:
            return static_cast<float>(std::sin(kTwoPi * phase));
        case ToneWaveform::Square:
            return phase < 0.5 ? 1.0f : -1.0f;
        case ToneWaveform::Triangle:
            // Rises from -1 at phase 0 to 1 at 0.5, then falls back, crossing 0 at 0.25 and 0.75.
            return static_cast<float>(phase < 0.5 ? 4 * phase - 1 : 3 - 4 * phase);
        case ToneWaveform::Sawtooth:
            return static_cast<float>(2 * phase - 1);
        case ToneWaveform::Noise:
            return 0;
    }
    return 0;
}
}  // namespace

std::optional<AudioSamples> GenerateTone(const ToneSpec& tone, std::string& error) {
    if (!InRange(tone.duration, 0, kMaximumDuration) || tone.duration <= 0) {
        error = "a duration above 0 and up to 60 seconds";
        return std::nullopt;
    }
    if (tone.sampleRate < 8000 || tone.sampleRate > 192000) {
        error = "a sample rate of 8000 to 192000";
        return std::nullopt;
    }
    if (!InRange(tone.frequency, 0, 20000) || !InRange(tone.frequencyEnd, 0, 20000)) {
        error = "frequencies of 0 to 20000 Hz";
        return std::nullopt;
    }
    if (!InRange(tone.volume, 0, 1) || !InRange(tone.attack, 0, kMaximumDuration) ||
        !InRange(tone.release, 0, kMaximumDuration)) {
        error = "a volume of 0 to 1 and attack and release times of 0 or more seconds";
        return std::nullopt;
    }
    AudioSamples samples;
    samples.channels = 1;
    samples.frequency = tone.sampleRate;
    // 0.2 s at 44100 Hz gives 8820 frames. A duration too short for one frame still yields one,
    // and the longest, 60 s at 192000 Hz, is 11520000, well within int.
    const int frames =
        std::max(1, static_cast<int>(std::lround(static_cast<double>(tone.duration) * tone.sampleRate)));
    samples.data.resize(static_cast<std::size_t>(frames));

    const double rate = tone.sampleRate;
    const double start = tone.frequency;
    const double end = tone.frequencyEnd > 0 ? tone.frequencyEnd : tone.frequency;
    const double attackFrames = static_cast<double>(tone.attack) * rate;
    const double releaseFrames = static_cast<double>(tone.release) * rate;
    std::uint32_t noise =
        static_cast<std::uint32_t>(tone.seed) * 2654435761u + 1u;  // never zero for xorshift
    if (noise == 0) noise = 1;
    double phase = 0;
    for (int i = 0; i < frames; ++i) {
        // Runs from 0 on the first frame to exactly 1 on the last; a single frame would divide by
        // zero.
        double t = frames > 1 ? static_cast<double>(i) / (frames - 1) : 0;
        float value;
        if (tone.waveform == ToneWaveform::Noise) {
            noise ^= noise << 13;
            noise ^= noise >> 17;
            noise ^= noise << 5;
            // Maps the 32-bit state onto -1..1: the largest value, 4294967295, gives 2 - 1 = 1.
            value = static_cast<float>(static_cast<double>(noise) / 2147483647.5 - 1.0);
        } else {
            value = Wave(tone.waveform, phase);
            // Adding up the swept frequency, rather than computing phase from i, keeps the wave
            // continuous: a 660 to 220 Hz sweep steps by 440 / rate halfway through.
            phase += (start + (end - start) * t) / rate;
            phase -= std::floor(phase);
        }
        double envelope = 1;
        if (attackFrames > 0 && i < attackFrames) envelope = i / attackFrames;
        double left = frames - 1 - i;
        // The last frame has left = 0 and so ends at silence. Where the fades overlap, the lower
        // one wins.
        if (releaseFrames > 0 && left < releaseFrames) envelope = std::min(envelope, left / releaseFrames);
        samples.data[static_cast<std::size_t>(i)] = static_cast<float>(value * envelope * tone.volume);
    }
    return samples;
}

}  // namespace platform
