#pragma once
// Particles as quads that face the camera: each particle becomes two triangles of its size,
// spanned by the camera's right and up axes around its position.

#include <vector>

#include "platform/math/Color.h"
#include "platform/math/Vector2.h"
#include "platform/math/Vector3.h"
#include "platform/particles/ParticleSystem.h"

namespace platform {

struct ParticleVertex {
    Vector3 position;
    Vector2 uv;  // 0..1 across the quad, for the round soft edge
    Color color;
};

// Appends six vertices per particle; particles without a positive size are left out.
void AppendParticleQuads(const std::vector<Particle>& particles, const Vector3& cameraRight,
                         const Vector3& cameraUp, std::vector<ParticleVertex>& out);

}  // namespace platform
