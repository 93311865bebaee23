#pragma once
// Scene-wide look: linear distance fog and the ambient light. Set from a scene by a
// SceneRenderSettings component, and by code at run time; the renderer reads them each frame.

#include "platform/math/Color.h"

namespace platform {

class RenderSettings {
  public:
    static bool fog();
    static void fog(bool value);
    // Fog is linear in the depth in front of the camera: none nearer than the start distance,
    // full fog colour from the end distance on.
    static float fogStartDistance();
    static void fogStartDistance(float value);
    static float fogEndDistance();
    static void fogEndDistance(float value);
    static const Color& fogColor();
    static void fogColor(const Color& value);
    static const Color& ambientLight();
    static void ambientLight(const Color& value);
    // How far, in pixels, the outline of a round shape may fall inside its true outline: the
    // renderer draws each round shape with the fewest segments that keep within it. Zero or
    // less draws every round shape at full detail.
    static float lodMaxPixelError();
    static void lodMaxPixelError(float value);

    // The share of the fog colour in a surface at `depth` in front of the camera, 0..1
    // (0 with fog off).
    static float FogAmount(float depth);

    // Back to the defaults: no fog, start 0, end 300, grey fog, dim blue-grey ambient, outlines
    // within half a pixel.
    static void Reset();
};

}  // namespace platform
