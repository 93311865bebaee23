#pragma once
// Makes a fresh copy of a template for every request and destroys it on release: an
// instantiator for spawners that want no reuse.

#include "framework/pools/IObjectInstantiator.h"
#include "platform/core/Ref.h"
#include "platform/scene/Component.h"
#include "platform/scene/SceneObject.h"

namespace VelmEngine {

class BasicPrefabInstantiator : public platform::Component, public IObjectInstantiator {
    VELM_OBJECT(BasicPrefabInstantiator, platform::Component)

  public:
    static constexpr const char* LOG_TAG = "[BasicPrefabInstantiator] ";

    platform::Ref<platform::SceneObject> _prefab;

    // A copy at the template's own placement, without a parent; none without a template.
    platform::Object* CreateInstance() override;
    // Destroyed at the end of the frame; none is ignored.
    void DestroyInstance(platform::Object* inst) override;
    bool _pCanReuseInstances() const override { return false; }
};

}  // namespace VelmEngine
