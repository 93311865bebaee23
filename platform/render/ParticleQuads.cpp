/*
 * Expands particles into plain triangles on the CPU, in world space, appending to whatever the
 * caller's list already holds.
 */
#include "platform/render/ParticleQuads.h"

#include <cmath>

namespace platform {

void AppendParticleQuads(const std::vector<Particle>& particles, const Vector3& cameraRight,
                         const Vector3& cameraUp, std::vector<ParticleVertex>& out) {
    for (const Particle& p : particles) {
        // Written as a negation so that a NaN size is skipped along with zero and negative ones.
        if (!(p.size > 0.0f) || !std::isfinite(p.size)) continue;
        const Vector3 r = cameraRight * (p.size * 0.5f);
        const Vector3 u = cameraUp * (p.size * 0.5f);
        const ParticleVertex bl{p.position - r - u, {0, 0}, p.color};
        const ParticleVertex br{p.position + r - u, {1, 0}, p.color};
        const ParticleVertex tr{p.position + r + u, {1, 1}, p.color};
        const ParticleVertex tl{p.position - r + u, {0, 1}, p.color};
        // Two triangles share the diagonal from bl to tr, and those corners are repeated because
        // no index buffer is used.
        for (const ParticleVertex* v : {&bl, &br, &tr, &bl, &tr, &tl})
            out.push_back(*v);
    }
}

}  // namespace platform
