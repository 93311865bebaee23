#pragma once
// Sounds made from a description instead of a file: a tone or noise with a pitch sweep and a
// linear attack and release.
//   { "waveform": "Noise", "duration": 0.12, "volume": 0.6, "release": 0.1 }
//   { "waveform": "Square", "frequency": 660, "frequencyEnd": 220, "duration": 0.2 }

#include <optional>
#include <string>

#include "platform/audio/AudioSamples.h"
#include "platform/core/FieldTraits.h"

namespace platform {

enum class ToneWaveform { Sine, Square, Triangle, Sawtooth, Noise };
template <>
struct EnumNames<ToneWaveform> {
    static constexpr const char* names[] = {"Sine", "Square", "Triangle", "Sawtooth", "Noise"};
};

struct ToneSpec {
    ToneWaveform waveform = ToneWaveform::Sine;
    float frequency = 440;   // Hz at the start
    float frequencyEnd = 0;  // Hz at the end; 0 keeps `frequency`
    float duration = 0.2f;   // seconds
    float volume = 0.5f;     // peak amplitude, 0..1
    float attack = 0.005f;   // seconds of fade-in
    float release = 0.05f;   // seconds of fade-out at the end
    int sampleRate = 44100;
    int seed = 1;  // of the noise

    static void ReflectStruct(StructBuilder<ToneSpec>& s) {
        s.Field("waveform", &ToneSpec::waveform)
            .Field("frequency", &ToneSpec::frequency)
            .Field("frequencyEnd", &ToneSpec::frequencyEnd)
            .Field("duration", &ToneSpec::duration)
            .Field("volume", &ToneSpec::volume)
            .Field("attack", &ToneSpec::attack)
            .Field("release", &ToneSpec::release)
            .Field("sampleRate", &ToneSpec::sampleRate)
            .Field("seed", &ToneSpec::seed);
    }
};

// The mono samples of `tone`, or none with `error` set when the description is out of range
// (durations up to 60 s, sample rates 8000..192000, frequencies 0..20000 Hz).
std::optional<AudioSamples> GenerateTone(const ToneSpec& tone, std::string& error);

}  // namespace platform
