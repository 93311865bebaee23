/*
 * Copies a component's own fields into the global RenderSettings when it wakes. The copy goes one
 * way and happens once: a field changed afterwards has no effect until Apply runs again.
 */
#include "platform/camera/SceneRenderSettings.h"

#include "platform/camera/RenderSettings.h"

namespace platform {

void SceneRenderSettings::Reflect(TypeBuilder<SceneRenderSettings>& type) {
    type.Field("fog", &SceneRenderSettings::fog)
        .Field("fogStartDistance", &SceneRenderSettings::fogStartDistance)
        .Field("fogEndDistance", &SceneRenderSettings::fogEndDistance)
        .Field("fogColor", &SceneRenderSettings::fogColor)
        .Field("ambientLight", &SceneRenderSettings::ambientLight)
        .Field("lodMaxPixelError", &SceneRenderSettings::lodMaxPixelError);
}

// Overwrites all six settings, including those left at their defaults, so when two of these
// components wake, the later one wins outright.
void SceneRenderSettings::Apply() const {
    RenderSettings::fog(fog);
    RenderSettings::fogStartDistance(fogStartDistance);
    RenderSettings::fogEndDistance(fogEndDistance);
    RenderSettings::fogColor(fogColor);
    RenderSettings::ambientLight(ambientLight);
    RenderSettings::lodMaxPixelError(lodMaxPixelError);
}

VELM_DEFINE_TYPE(SceneRenderSettings, "Velm.SceneRenderSettings")

}  // namespace platform
