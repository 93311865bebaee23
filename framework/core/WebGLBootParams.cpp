/*
 * Completes its start-up step immediately without reading any parameters, and marks its scene
 * object to survive scene loads once the base wake-up has run.
 */
#include "framework/core/WebGLBootParams.h"

#include "platform/scene/World.h"

void WebGLBootParams::Reflect(platform::TypeBuilder<WebGLBootParams>& type) {
    type.Field("_editorBootParams", &WebGLBootParams::_editorBootParams);
}
VELM_DEFINE_TYPE(WebGLBootParams, "WebGLBootParams")

void WebGLBootParams::OnAwake() {
    InitialisationObject::OnAwake();
    platform::DontDestroyOnLoad(sceneObject());
}

void WebGLBootParams::startInitialising() {
    _currentState = InitialisationState::FINISHED;
}
