#pragma once
// A component base that makes and takes back instances of one component type from a PrefabPool
// and keeps the live ones in a linked list whose nodes the instances own. It initialises when it
// wakes, before its first frame, on demand or as a start-up job. The two-parameter form also
// makes the manager a per-type singleton.
//
//   class Bullet : public platform::Component, public VelmEngine::InstanceManager<Bullet>::IInstance {...};
//   class BulletManager : public VelmEngine::InstanceManager<BulletManager, Bullet> {...};
//
// Derived managers that override OnAwake, OnStart or OnDestroyed call the base version first.

#include <string>

#include "framework/core/EInitializeType.h"
#include "framework/core/IObjectDestroyer.h"
#include "framework/core/InitialisationProxy.h"
#include "framework/core/InitialisationState.h"
#include "framework/pools/LinkedList.h"
#include "framework/pools/PrefabPool.h"
#include "platform/core/Log.h"
#include "platform/core/Ref.h"
#include "platform/core/Reflection.h"
#include "platform/core/StaticReset.h"
#include "platform/scene/Component.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/World.h"

namespace VelmEngine {

// What an instance of an InstanceManager implements.
template <class InstanceT>
class IManagedInstance {
  public:
    using ListNode = LinkedListNode<platform::Ref<InstanceT>>;
    virtual ~IManagedInstance() = default;
    // The node, owned by the instance, that holds the instance itself.
    virtual ListNode& _pInstanceListNode() = 0;
    // The manager while the instance is live, none otherwise.
    virtual void _pInstanceDestroyer(IObjectDestroyer<InstanceT>* destroyer) = 0;
    virtual void OnInstanceCreated() = 0;
    virtual void OnDestroyInstance() = 0;
};

template <class... Ts>
class InstanceManager;

template <class InstanceT>
class InstanceManager<InstanceT>
    : public platform::Component, public IObjectDestroyer<InstanceT>, public InitialisationProxy::ITarget {
    VELM_OBJECT_TEMPLATE(InstanceManager, platform::Component, "InstanceManager",
                         "VelmEngine.InstanceManager")

  public:
    static constexpr const char* LOG_TAG = "[InstanceManager] ";
    using IInstance = IManagedInstance<InstanceT>;
    using InstanceList = LinkedList<platform::Ref<InstanceT>>;

    static void Reflect(platform::TypeBuilder<InstanceManager>& type) {
        type.Field("_initType", &InstanceManager::_initType)
            .Field("_prefabPool", &InstanceManager::_prefabPool);
    }

    EInitializeType _initType = EInitializeType::AWAKE;
    platform::Ref<PrefabPool> _prefabPool;

    const InstanceList& _pInstances() const { return _activeList; }
    const InstanceList& _pInstanceList() const { return _activeList; }
    bool _pIsInitialized() const { return _isInitialized; }

    void SetPrefabPool(PrefabPool* newPrefabPool) {
        if (_prefabPool == platform::Ref<PrefabPool>(newPrefabPool)) return;
        _prefabPool = platform::Ref<PrefabPool>(newPrefabPool);
        if (_isInitialized) {
            platform::Log::Warning(LOG_TAG, "SetPrefabPool: Reinitializing prefab pool");
            PreparePool();
        }
    }

    void Initialize() {
        if (_initType != EInitializeType::MANUAL) {
            platform::Log::Error(
                LOG_TAG, std::string("Initialize: Unexpected init type: ") + VelmEngine::ToString(_initType));
            return;
        }
        InitializeInt();
    }

    // A live instance from the pool, or none.
    InstanceT* CreateInstance() {
        PrefabPool* pool = _prefabPool.get();
        if (pool == nullptr) return nullptr;
        platform::SceneObject* obj = pool->AllocateFromPool(std::nullopt, std::nullopt, nullptr);
        if (obj == nullptr) return nullptr;
        InstanceT* inst = obj->GetComponent<InstanceT>();
        if (inst == nullptr) {
            // Not one of ours: back it goes, so the pool keeps its capacity.
            pool->ReturnToPool(obj);
            return nullptr;
        }
        auto& node = static_cast<IInstance*>(inst)->_pInstanceListNode();
        // A pool that reuses its oldest instance may hand out one that is still listed.
        if (node.List() == &_activeList) _activeList.Remove(node);
        _activeList.AddLast(node);
        static_cast<IInstance*>(inst)->_pInstanceDestroyer(this);
        OnInstanceCreated(inst);
        static_cast<IInstance*>(inst)->OnInstanceCreated();
        return inst;
    }

    // Ignores none, instances of other managers and instances already destroyed.
    void DestroyInstance(InstanceT* inst) {
        if (!IsLive(inst)) return;
        IInstance* instance = inst;
        instance->OnDestroyInstance();
        OnDestroyInstance(inst);
        if (!IsLive(inst)) return;  // a hook took it back already
        _activeList.Remove(instance->_pInstanceListNode());
        instance->_pInstanceDestroyer(nullptr);
        if (PrefabPool* pool = _prefabPool.get()) pool->ReturnToPool(&inst->sceneObject());
    }

    void DestroyAllInstances() {
        for (auto* node = _activeList.First(); node != nullptr;) {
            auto* next = node->Next();
            if (InstanceT* inst = node->Value().get())
                DestroyInstance(inst);
            else
                _activeList.Remove(*node);
            node = next;
        }
    }

    void DestroyObject(InstanceT* obj) override { DestroyInstance(obj); }

    InitialisationState _pInitialisationState() const override { return _initState; }
    void _pInitialisationState(InitialisationState value) override { _initState = value; }
    void OnStartInitialising() override {
        if (_initType == EInitializeType::INIT_FACADE) {
            _initState = InitialisationState::INITIALISING;
            InitializeInt();
        }
        _initState = InitialisationState::FINISHED;
    }
    InitialisationState OnUpdateInitialising() override { return _initState; }

    void OnAwake() override {
        if (_initType == EInitializeType::AWAKE) InitializeInt();
    }
    void OnStart() override {
        if (_initType == EInitializeType::START) InitializeInt();
    }
    void OnDestroyed() override {
        UnsubscribePool();
        _activeList.Clear();
    }

  protected:
    virtual void OnInitializeManager() {}
    virtual void OnManagerInitialized() {}
    virtual void OnInstanceCreated(InstanceT* /*inst*/) {}
    virtual void OnDestroyInstance(InstanceT* /*inst*/) {}
    virtual void OnSetInstanceStateAllocated(InstanceT* inst) { inst->sceneObject().SetActive(true); }
    virtual void OnSetInstanceStateFree(InstanceT* inst) { inst->sceneObject().SetActive(false); }

  private:
    bool IsLive(InstanceT* inst) const {
        return inst != nullptr && static_cast<IInstance*>(inst)->_pInstanceListNode().List() == &_activeList;
    }

    void InitializeInt() {
        if (_isInitialized) platform::Log::Warning(LOG_TAG, "_Initialize: Reinitializing");
        OnInitializeManager();
        PreparePool();
        _isInitialized = true;
        OnManagerInitialized();
    }

    void PreparePool() {
        UnsubscribePool();
        PrefabPool* pool = _prefabPool.get();
        if (pool == nullptr) return;
        pool->_onSetInstanceStateAllocated() += AllocatedHandler();
        pool->_onSetInstanceStateFree() += FreeHandler();
        _subscribedPool = _prefabPool;
        pool->SafeInitialize();
    }

    void UnsubscribePool() {
        if (PrefabPool* old = _subscribedPool.get()) {
            old->_onSetInstanceStateAllocated() -= AllocatedHandler();
            old->_onSetInstanceStateFree() -= FreeHandler();
        }
        _subscribedPool.Reset();
    }

    PrefabPool::InstanceEvent::Handler AllocatedHandler() {
        return PrefabPool::InstanceEvent::Handler::Bind(this, &InstanceManager::OnPoolInstanceAllocated);
    }
    PrefabPool::InstanceEvent::Handler FreeHandler() {
        return PrefabPool::InstanceEvent::Handler::Bind(this, &InstanceManager::OnPoolInstanceFree);
    }
    void OnPoolInstanceAllocated(platform::SceneObject& obj) {
        if (InstanceT* inst = obj.GetComponent<InstanceT>()) OnSetInstanceStateAllocated(inst);
    }
    void OnPoolInstanceFree(platform::SceneObject& obj) {
        if (InstanceT* inst = obj.GetComponent<InstanceT>()) OnSetInstanceStateFree(inst);
    }

    bool _isInitialized = false;
    InstanceList _activeList;
    InitialisationState _initState = InitialisationState::WAITING_TO_START;
    platform::Ref<PrefabPool> _subscribedPool;
};

// A manager of which one lives at a time: a second one destroys its own scene object on waking.
template <class SingletonT, class InstanceT>
class InstanceManager<SingletonT, InstanceT> : public InstanceManager<InstanceT> {
    VELM_OBJECT_TEMPLATE(InstanceManager, InstanceManager<InstanceT>, "InstanceManager",
                         "VelmEngine.InstanceManager")

  public:
    static SingletonT* _pInstance() { return _instance.get(); }
    static void _pInstance(SingletonT* value) { _instance = platform::Ref<SingletonT>(value); }

    void OnAwake() override {
        if (_instance && _instance.get() != static_cast<SingletonT*>(this)) {
            platform::Destroy(this->sceneObject());
            return;
        }
        _instance = platform::Ref<SingletonT>(static_cast<SingletonT*>(this));
        InstanceManager<InstanceT>::OnAwake();
    }
    void OnDestroyed() override {
        InstanceManager<InstanceT>::OnDestroyed();
        if (_instance.get() == static_cast<SingletonT*>(this)) _instance.Reset();
    }

  protected:
    InstanceManager() { (void)_resetRegistered; }

  private:
    static inline platform::Ref<SingletonT> _instance;
    static inline const bool _resetRegistered = platform::StaticReset::Register([] { _instance.Reset(); });
};

}  // namespace VelmEngine
