#pragma once
// A directional light: it shines along its object's forward axis with a colour and intensity.
// The renderer lights the scene with the first enabled one plus the ambient light of
// RenderSettings; a scene without one gets a default white light from above and in front.

#include "platform/math/Color.h"
#include "platform/math/Vector3.h"
#include "platform/scene/Component.h"

namespace platform {

class Light final : public Component {
    VELM_OBJECT(Light, Component)

  public:
    Color color = Color::white;
    float intensity = 1.0f;

    // Where the light travels, in world space (unit length).
    Vector3 direction() const;

    // The light of a scene that has none: from Euler angles (50, -30, 0), white, intensity 1.
    static Vector3 DefaultDirection();
};

}  // namespace platform
