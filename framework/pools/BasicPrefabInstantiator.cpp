/*
 * Looks the template up anew on each request, so one destroyed or replaced since the last call is
 * noticed: the first case yields null, the second a copy of the new template.
 */
#include "framework/pools/BasicPrefabInstantiator.h"

#include "platform/data/Instantiate.h"
#include "platform/scene/World.h"

namespace VelmEngine {

platform::Object* BasicPrefabInstantiator::CreateInstance() {
    platform::SceneObject* prefab = _prefab.get();
    if (prefab == nullptr) return nullptr;
    return &platform::Instantiate(*prefab);
}

void BasicPrefabInstantiator::DestroyInstance(platform::Object* inst) {
    if (inst != nullptr) platform::Destroy(*inst);
}

void BasicPrefabInstantiator::Reflect(platform::TypeBuilder<BasicPrefabInstantiator>& type) {
    type.Field("_prefab", &BasicPrefabInstantiator::_prefab);
}
VELM_DEFINE_TYPE(BasicPrefabInstantiator, "VelmEngine.BasicPrefabInstantiator")

}  // namespace VelmEngine
