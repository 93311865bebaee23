/*
 * Holds sources (settings) and voices (samples being played) and sums the voices into a stereo
 * buffer. Voices refer to their source by id and look up its settings on each pass, so a change
 * made by SetSource also reaches sounds already playing. Mix and Advance move the same positions,
 * one with output and one without. Finished voices are marked by dropping their samples and erased
 * after the loop.
 */
#include "platform/audio/AudioMixer.h"

#include <algorithm>
#include <cmath>

namespace platform {

namespace {
constexpr float kMaximumPitch = 3;

// NaN and both infinities become the lower bound, so an infinite volume turns into 0. The test is
// needed because std::clamp would pass NaN through.
float Clamp(float value, float lo, float hi) {
    return std::isfinite(value) ? std::clamp(value, lo, hi) : lo;
}
}  // namespace

// The rate is a divisor in each step calculation, so a rate of zero or less is replaced.
AudioMixer::AudioMixer(int sampleRate) : sampleRate_(sampleRate > 0 ? sampleRate : 48000) {}

int AudioMixer::CreateSource() {
    std::lock_guard lock(mutex_);
    int id = nextSource_++;
    sources_[id] = Source{};
    return id;
}

void AudioMixer::RemoveSource(int source) {
    std::lock_guard lock(mutex_);
    sources_.erase(source);
    std::erase_if(voices_, [&](const Voice& v) { return v.source == source; });
}

void AudioMixer::SetSource(int source, float volume, float pitch, bool loop, bool mute) {
    std::lock_guard lock(mutex_);
    auto it = sources_.find(source);
    if (it == sources_.end()) return;
    it->second = Source{Clamp(volume, 0, 1), Clamp(pitch, 0, kMaximumPitch), loop, mute};
}

void AudioMixer::Play(int source, std::shared_ptr<const AudioSamples> samples, float volumeScale, bool main) {
    // Refusing empty sounds keeps every voice's length above zero, which the fmod calls that wrap
    // a loop depend on.
    if (!samples || samples->frames() == 0 || samples->frequency <= 0) return;
    std::lock_guard lock(mutex_);
    if (sources_.find(source) == sources_.end()) return;
    if (main) std::erase_if(voices_, [&](const Voice& v) { return v.source == source && v.main; });
    voices_.push_back(Voice{source, std::move(samples), 0, Clamp(volumeScale, 0, 16), main});
}

void AudioMixer::Stop(int source) {
    std::lock_guard lock(mutex_);
    std::erase_if(voices_, [&](const Voice& v) { return v.source == source; });
}

bool AudioMixer::IsPlaying(int source) const {
    std::lock_guard lock(mutex_);
    return std::any_of(voices_.begin(), voices_.end(), [&](const Voice& v) { return v.source == source; });
}

int AudioMixer::voiceCount() const {
    std::lock_guard lock(mutex_);
    return static_cast<int>(voices_.size());
}

void AudioMixer::Mix(float* out, int frames) {
    if (out == nullptr || frames <= 0) return;
    std::lock_guard lock(mutex_);
    MixLocked(out, frames);
}

void AudioMixer::Advance(double seconds) {
    // Written as a negation so that NaN is turned away along with zero and negative times.
    if (!(seconds > 0)) return;
    std::lock_guard lock(mutex_);
    // One call covers at most 10 seconds. At 48000 Hz, 0.0101 s is 484.8 frames: the voices move
    // by 484 and 0.8 waits for the next call.
    pendingFrames_ += std::min(seconds, 10.0) * sampleRate_;
    const double frames = std::floor(pendingFrames_);
    pendingFrames_ -= frames;
    if (frames <= 0) return;
    // Nobody hears the output: each voice moves on by its step times the frames, as mixing would.
    for (Voice& voice : voices_) {
        auto source = sources_.find(voice.source);
        if (source == sources_.end()) {
            voice.samples = nullptr;
            continue;
        }
        const Source& s = source->second;
        const auto length = static_cast<double>(voice.samples->frames());
        const double step = static_cast<double>(voice.samples->frequency) / sampleRate_ * s.pitch;
        voice.position += step * frames;
        if (voice.position < length) continue;
        // The remainder keeps the overshoot, however many loops were passed: position 250 in a
        // sound of 100 frames becomes 50.
        if (voice.main && s.loop)
            voice.position = std::fmod(voice.position, length);
        else
            voice.samples = nullptr;
    }
    std::erase_if(voices_, [](const Voice& v) { return v.samples == nullptr; });
}

void AudioMixer::MixLocked(float* out, int frames) {
    // Voices are added onto the buffer, so it has to start at zero; with no voices the result is
    // silence.
    std::fill(out, out + static_cast<std::ptrdiff_t>(frames) * 2, 0.0f);
    for (Voice& voice : voices_) {
        auto source = sources_.find(voice.source);
        if (source == sources_.end()) {
            voice.samples = nullptr;
            continue;
        }
        const Source& s = source->second;
        const AudioSamples& samples = *voice.samples;
        const int length = samples.frames();
        const bool loop = voice.main && s.loop;
        // Sample frames per output frame: a 24000 Hz sound on a 48000 Hz mixer at pitch 1 steps by
        // 0.5. At pitch 0 the voice stands still and stays alive.
        const double step = static_cast<double>(samples.frequency) / sampleRate_ * s.pitch;
        // Mute only zeroes the gain; the position still moves, so unmuting resumes further on.
        const float gain = s.mute ? 0.0f : s.volume * voice.volumeScale;
        const float* data = samples.data.data();
        const int channels = samples.channels;
        for (int i = 0; i < frames; ++i) {
            if (voice.position >= length) {
                if (!loop) break;
                voice.position = std::fmod(voice.position, static_cast<double>(length));
            }
            const int index = static_cast<int>(voice.position);
            const float frac = static_cast<float>(voice.position - index);
            int next = index + 1;
            // Interpolation needs a following frame. After the last one a loop blends into its
            // first frame, and other voices repeat the last.
            if (next >= length) next = loop ? 0 : index;
            for (int c = 0; c < 2; ++c) {
                // A mono sound feeds its one channel to both sides.
                const int channel = channels == 2 ? c : 0;
                float a = data[index * channels + channel];
                float b = data[next * channels + channel];
                out[i * 2 + c] += (a + (b - a) * frac) * gain;
            }
            voice.position += step;
        }
        // A looping voice may end the block past its length; the next pass wraps it before
        // reading.
        if (voice.position >= length && !loop) voice.samples = nullptr;
    }
    std::erase_if(voices_, [](const Voice& v) { return v.samples == nullptr; });
    // Limiting comes after all voices are summed, so 0.8 and 0.7 together give 1.0 rather than
    // 1.5.
    for (int i = 0; i < frames * 2; ++i)
        out[i] = std::clamp(out[i], -1.0f, 1.0f);
}

}  // namespace platform
