#include "platform/physics/ExplosionForce.h"

namespace platform {

std::optional<Vector3> ExplosionForce(float explosionForce, const Vector3& explosionPosition,
                                      float explosionRadius, float upwardsModifier,
                                      const Vector3& centerOfMass) {
    float distance = (centerOfMass - explosionPosition).magnitude();
    if (!(distance > 0.0f)) return std::nullopt;
    float falloff = 1.0f;
    if (explosionRadius > 0.0f) {
        if (distance > explosionRadius) return std::nullopt;
        falloff = 1.0f - distance / explosionRadius;
    }
    // The modifier lowers the centre the push comes from, so bodies are thrown upwards more.
    Vector3 line = centerOfMass - (explosionPosition - Vector3(0.0f, upwardsModifier, 0.0f));
    float length = line.magnitude();
    if (!(length > 0.0f)) return std::nullopt;
    return line * (explosionForce * falloff / length);
}

}  // namespace platform
