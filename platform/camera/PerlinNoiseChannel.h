#pragma once
// The shake of a virtual camera: smooth Perlin noise added to the camera's placement. The
// profile (amplitudes per axis and a base frequency) is configuration; the two gains scale it
// at run time, and are what a shake sets: 0 amplitude gain is no shake.

#include "platform/math/Quaternion.h"
#include "platform/math/Vector3.h"
#include "platform/scene/Component.h"

namespace platform {

class PerlinNoiseChannel final : public Component {
    VELM_OBJECT(PerlinNoiseChannel, Component)

  public:
    // Scales the amplitudes of the profile.
    float amplitudeGain = 1.0f;
    // Scales how fast the noise moves.
    float frequencyGain = 1.0f;
    // Largest offset along the camera's own x, y and z, in world units, at gain 1.
    Vector3 positionAmplitude = Vector3::zero;
    // Largest turn about the camera's own x, y and z, in degrees, at gain 1.
    Vector3 rotationAmplitude{0.5f, 0.5f, 0.5f};
    // Noise cycles per second at frequency gain 1.
    float frequency = 1.0f;

    // Moves the noise on by `deltaTime` seconds at the current frequency gain. The phase is
    // accumulated, so changing the gain changes the speed without a jump.
    void Advance(float deltaTime);
    // The offsets at the current phase, already scaled by the amplitude gain.
    Vector3 positionOffset() const;
    Vector3 rotationOffset() const;
    Quaternion rotationOffsetQuaternion() const { return Quaternion::Euler(rotationOffset()); }
    float phase() const { return phase_; }

  private:
    // Each of the six channels reads its own row of the noise field, -1..1.
    static float Sample(float phase, int channel);

    float phase_ = 0.0f;
};

}  // namespace platform
