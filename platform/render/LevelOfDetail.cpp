/*
 * Turns a sphere's distance into a radius in pixels, and that radius into a mesh level.
 * ScreenSizer keeps the camera's values from its construction, so it must be made anew once the
 * camera moves.
 */
#include "platform/render/LevelOfDetail.h"

#include <cmath>
#include <limits>

#include "platform/math/Mathf.h"
#include "platform/render/UnitMeshes.h"
#include "platform/scene/Transform.h"

namespace platform {

int RoundMeshLevel(float radiusPixels, float maxErrorPixels) {
    if (!(maxErrorPixels > 0.0f)) return 0;
    int chosen = 0;
    for (std::size_t level = 0; level < kRoundMeshSegments.size(); ++level) {
        const float segments = static_cast<float>(kRoundMeshSegments[level]);
        // Levels run from fine to coarse, so the first miss ends the search. At 100 pixels, 32
        // segments miss the circle by about 0.48 pixels and 16 by about 1.92.
        if (radiusPixels * (1.0f - std::cos(Mathf::PI / segments)) > maxErrorPixels) break;
        chosen = static_cast<int>(level);
    }
    return chosen;
}

ScreenSizer::ScreenSizer(const Camera& camera)
    : eye_(camera.transform().position()),
      forward_(camera.transform().forward()),
      near_(camera.nearClipPlane()),
      // The projection's y scale maps height over depth to -1..1 across the view's height.
      pixelsAtUnitDepth_(camera.projectionMatrix().m11 * static_cast<float>(camera.pixelHeight()) * 0.5f) {}

float ScreenSizer::RadiusPixels(const Vector3& center, float worldRadius) const {
    const float depth = Vector3::Dot(center - eye_, forward_);
    if (depth <= near_) return std::numeric_limits<float>::max();
    return worldRadius * pixelsAtUnitDepth_ / depth;
}

}  // namespace platform
