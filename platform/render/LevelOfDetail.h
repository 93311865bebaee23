#pragma once
// Which level of detail a round mesh is drawn at, from how large it appears on the screen.
//
// The outline of a round mesh of n segments is a polygon inscribed in the true circle: between
// two corners it falls inside by r (1 - cos(pi / n)), for a circle of r pixels. The coarsest level
// that keeps this within the allowed error changes the outline by less than that error when a
// shape switches levels, so switching does not pop.

#include "platform/camera/Camera.h"
#include "platform/math/Vector3.h"

namespace platform {

// The index in kRoundMeshSegments of the coarsest level whose outline stays within
// `maxErrorPixels` of a circle of `radiusPixels`; the finest (0) when none does or the error
// allowed is not positive.
int RoundMeshLevel(float radiusPixels, float maxErrorPixels);

// How large spheres appear through a camera, as placed when it was made (one per frame).
class ScreenSizer {
  public:
    explicit ScreenSizer(const Camera& camera);
    // The radius in pixels that a sphere of `worldRadius` at `center` covers (as in the middle of
    // the view, at the depth of its centre); the largest float for a centre at or behind the
    // near plane.
    float RadiusPixels(const Vector3& center, float worldRadius) const;

  private:
    Vector3 eye_, forward_;
    float near_ = 0.0f;
    float pixelsAtUnitDepth_ = 0.0f;
};

}  // namespace platform
