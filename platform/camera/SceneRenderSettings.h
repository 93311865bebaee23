#pragma once
// Carries a scene's render settings (fog, ambient light, level of detail) in its file: when it wakes it
// writes its values to RenderSettings. Put it on one of the first objects of the scene, so that components
// that adjust the settings when they wake see its values and are not overwritten.

#include "platform/math/Color.h"
#include "platform/scene/Component.h"

namespace platform {

class SceneRenderSettings final : public Component {
    VELM_OBJECT(SceneRenderSettings, Component)

  public:
    bool fog = false;
    float fogStartDistance = 0.0f;
    float fogEndDistance = 300.0f;
    Color fogColor{0.5f, 0.5f, 0.5f, 1.0f};
    Color ambientLight{0.212f, 0.227f, 0.259f, 1.0f};
    float lodMaxPixelError = 0.5f;

    // Writes these values to RenderSettings.
    void Apply() const;
    void OnAwake() override { Apply(); }
};

}  // namespace platform
