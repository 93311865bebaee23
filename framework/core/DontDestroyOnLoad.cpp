/*
 * Passes the owning scene object to the platform on waking; it keeps no state.
 */
#include "framework/core/DontDestroyOnLoad.h"

#include "platform/scene/World.h"

void DontDestroyOnLoad::Reflect(platform::TypeBuilder<DontDestroyOnLoad>&) {}
VELM_DEFINE_TYPE(DontDestroyOnLoad, "DontDestroyOnLoad")

void DontDestroyOnLoad::OnAwake() {
    platform::DontDestroyOnLoad(sceneObject());
}
