/*
 * Marks its scene object to survive loads on waking, then runs the assigned action, if any, each
 * update.
 */
#include "framework/core/UpdateForwarder.h"

#include "platform/scene/World.h"

void UpdateForwarder::Reflect(platform::TypeBuilder<UpdateForwarder>&) {}
VELM_DEFINE_TYPE(UpdateForwarder, "UpdateForwarder")

void UpdateForwarder::OnAwake() {
    platform::DontDestroyOnLoad(sceneObject());
}

void UpdateForwarder::OnUpdate() {
    if (OnUpdateFunction) OnUpdateFunction();
}
