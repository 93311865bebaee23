#include "platform/camera/PerlinNoiseChannel.h"

#include <cmath>

#include "platform/math/Mathf.h"

namespace platform {

namespace {
// The noise field repeats every 256 cells, so wrapping the phase there is seamless and keeps
// the float precise however long the game runs.
constexpr float kPhaseWrap = 256.0f;
}  // namespace

void PerlinNoiseChannel::Reflect(TypeBuilder<PerlinNoiseChannel>& type) {
    type.Field("amplitudeGain", &PerlinNoiseChannel::amplitudeGain)
        .Field("frequencyGain", &PerlinNoiseChannel::frequencyGain)
        .Field("positionAmplitude", &PerlinNoiseChannel::positionAmplitude)
        .Field("rotationAmplitude", &PerlinNoiseChannel::rotationAmplitude)
        .Field("frequency", &PerlinNoiseChannel::frequency);
}

void PerlinNoiseChannel::Advance(float deltaTime) {
    const float step = deltaTime * frequency * frequencyGain;
    if (!std::isfinite(step)) return;
    phase_ = std::fmod(phase_ + step, kPhaseWrap);
}

float PerlinNoiseChannel::Sample(float phase, int channel) {
    // Rows and offsets off the integer lattice, where the noise is always 0.5.
    const float row = 0.37f + 3.11f * static_cast<float>(channel);
    return Mathf::PerlinNoise(phase + 0.13f * static_cast<float>(channel + 1), row) * 2.0f - 1.0f;
}

Vector3 PerlinNoiseChannel::positionOffset() const {
    return Vector3{Sample(phase_, 0) * positionAmplitude.x, Sample(phase_, 1) * positionAmplitude.y,
                   Sample(phase_, 2) * positionAmplitude.z} *
           amplitudeGain;
}

Vector3 PerlinNoiseChannel::rotationOffset() const {
    return Vector3{Sample(phase_, 3) * rotationAmplitude.x, Sample(phase_, 4) * rotationAmplitude.y,
                   Sample(phase_, 5) * rotationAmplitude.z} *
           amplitudeGain;
}

VELM_DEFINE_TYPE(PerlinNoiseChannel, "Velm.PerlinNoiseChannel")

}  // namespace platform
