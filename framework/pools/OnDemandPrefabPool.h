#pragma once
// A PrefabPool that exists from the first time it is asked for: it makes its own scene object,
// survives scene changes, gets its template from `_pPrefab` and sets itself up with 16 instances
// that double when they run out.
//
//   class LabelPool : public VelmEngine::OnDemandPrefabPool<LabelPool, Label> {
//       VELM_OBJECT(LabelPool, Base)
//     protected:
//       platform::SceneObject* _pPrefab() const override { return Resources::LoadTemplate("Label"); }
//   };
//
// Derived pools that override OnAwake call the base version first.

#include <optional>
#include <string>

#include "framework/pools/PrefabPool.h"
#include "platform/core/Ref.h"
#include "platform/core/StaticReset.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/World.h"

namespace VelmEngine {

template <class PoolType, class PrefabType>
class OnDemandPrefabPool : public PrefabPool {
    VELM_OBJECT_TEMPLATE(OnDemandPrefabPool, PrefabPool, "OnDemandPrefabPool",
                         "VelmEngine.OnDemandPrefabPool")

  public:
    using Base = OnDemandPrefabPool;
    static constexpr const char* LOG_TAG = "[OnDemandPrefabPool] ";
    static constexpr int INIT_POOL_SIZE = 16;

    // The pool, made (and set up) on first use.
    static PoolType* _pInstance() {
        if (!_sInstance) {
            platform::SceneObject& object =
                platform::SceneObject::Create(PoolType::StaticType().simpleName());
            platform::DontDestroyOnLoad(object);
            _sInstance = platform::Ref<PoolType>(&object.AddComponent<PoolType>());
        }
        return _sInstance.get();
    }

    // A drawn instance's PrefabType component; none when the pool gives nothing.
    PrefabType* InstantiateTyped() {
        platform::SceneObject* obj = AllocateFromPool(std::nullopt, std::nullopt, nullptr);
        if (obj == nullptr) return nullptr;
        PrefabType* typed = obj->GetComponent<PrefabType>();
        // Without the component nobody could hand the object back.
        if (typed == nullptr) ReturnToPool(obj);
        return typed;
    }

    using PrefabPool::Destroy;
    void Destroy(PrefabType* instance) {
        if (instance != nullptr) ReturnToPool(&instance->sceneObject());
    }

    void OnAwake() override {
        PrefabPool::OnAwake();
        InitialiseBase();
    }

  protected:
    OnDemandPrefabPool() { (void)_resetRegistered; }

    // The template of the pool's instances; none leaves the pool uninitialised.
    virtual platform::SceneObject* _pPrefab() const = 0;

    void InitialiseBase() {
        platform::SceneObject* prefab = _pPrefab();
        if (prefab == nullptr) return;
        _initType = EInitializeType::MANUAL;
        _prefabs = {PrefabInfo{platform::Ref<platform::SceneObject>(prefab), INIT_POOL_SIZE}};
        _instanceName = prefab->name() + " (Clone)";
        _isShuffleInstances = false;
        _isCreateOffline = false;
        _onInstantiateFailed = EInstantiateFailedPolicy::GROW_DOUBLE;
        _isGrowOk = true;
        Initialize();
    }

  private:
    static inline platform::Ref<PoolType> _sInstance;
    static inline const bool _resetRegistered = platform::StaticReset::Register([] { _sInstance.Reset(); });
};

}  // namespace VelmEngine
