#pragma once
// Mixes the voices of every audio source into stereo float frames. The frame thread changes
// sources and voices while an audio device's thread mixes: every call takes the one mutex, and
// a voice holds its samples by shared ownership, so neither side can see the other half-done.

#include <memory>
#include <mutex>
#include <unordered_map>
#include <vector>

#include "platform/audio/AudioSamples.h"

namespace platform {

class AudioMixer {
  public:
    explicit AudioMixer(int sampleRate);

    int sampleRate() const { return sampleRate_; }

    // A new source with volume 1, pitch 1, no loop; its id is never reused.
    int CreateSource();
    // Stops its voices and forgets it.
    void RemoveSource(int source);
    // Volume is clamped to 0..1, pitch to 0..3; a looping source repeats its main voice.
    void SetSource(int source, float volume, float pitch, bool loop, bool mute);

    // Plays `samples` on a source: the main voice replaces the previous main voice; one-shots add up.
    void Play(int source, std::shared_ptr<const AudioSamples> samples, float volumeScale, bool main);
    // Stops every voice of the source.
    void Stop(int source);
    bool IsPlaying(int source) const;
    int voiceCount() const;

    // Writes `frames` interleaved stereo frames (left, right) to `out` and advances the voices.
    void Mix(float* out, int frames);
    // Advances the voices by `seconds` without output (the silent back end), keeping the fraction
    // of a frame for the next call; no sample is touched.
    void Advance(double seconds);

  private:
    struct Source {
        float volume = 1;
        float pitch = 1;
        bool loop = false;
        bool mute = false;
    };
    struct Voice {
        int source = 0;
        std::shared_ptr<const AudioSamples> samples;
        double position = 0;  // in frames of the samples
        float volumeScale = 1;
        bool main = false;
    };
    void MixLocked(float* out, int frames);

    const int sampleRate_;
    mutable std::mutex mutex_;
    std::unordered_map<int, Source> sources_;
    std::vector<Voice> voices_;
    int nextSource_ = 1;
    double pendingFrames_ = 0;
};

}  // namespace platform
