#pragma once
// Makes a fixed number of copies of one or more templates once, parks them inactive under a
// container, and hands them out and takes them back. Pooled objects hear when they are made
// and each time they are drawn (IPoolCallbacks). When empty the pool fails, reuses its oldest
// active instance or grows, as configured.

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "framework/core/EInitializeType.h"
#include "framework/pools/IObjectInstantiator.h"
#include "framework/pools/IPoolCallbacks.h"
#include "framework/pools/ObjectPool.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"
#include "platform/core/Reflection.h"
#include "platform/math/Quaternion.h"
#include "platform/math/Vector3.h"
#include "platform/scene/Component.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/Transform.h"

class PrefabPool : public platform::Component, public VelmEngine::IObjectInstantiator {
    VELM_OBJECT(PrefabPool, platform::Component)

  public:
    // What a draw does when no instance is free.
    enum class EInstantiateFailedPolicy : std::int32_t {
        FAIL = 0,          // give none
        USE_OLDEST = 1,    // take back the oldest active instance and hand it out again
        GROW_BY_ONE = 2,   // make 1 more instance
        GROW_BY_ORIG = 3,  // make as many more as were made at initialisation
        GROW_DOUBLE = 4,   // make as many more as there are now
    };

    struct PrefabInfo {
        platform::Ref<platform::SceneObject> _prefab;  // a template
        int _count = 0;
        static void ReflectStruct(platform::StructBuilder<PrefabInfo>& s) {
            s.Field("_prefab", &PrefabInfo::_prefab).Field("_count", &PrefabInfo::_count);
        }
    };

    struct UsageData {
        int _minFreeCount = 0;  // lowest number of free instances seen after a draw
        int _growCount = 0;
    };

    // Implemented by components on a pooled object's root.
    using IPoolCallbacks = VelmEngine::Pools::detail::IPoolCallbacks;

    using InstanceEvent = platform::Event<platform::SceneObject&>;
    using InstanceCreatedEvent = platform::Event<platform::SceneObject&, PrefabPool&>;

    // Configuration.
    VelmEngine::EInitializeType _initType = VelmEngine::EInitializeType::MANUAL;
    std::vector<PrefabInfo> _prefabs;
    std::string _instanceName;  // when not empty, every instance is given this name
    bool _isShuffleInstances = false;
    bool _isCreateOffline = false;  // instances were made beforehand and are listed in `_instances`
    bool _isEnableDefaultInstanceStateSetting = true;
    platform::Ref<platform::Transform> _instanceContainerOverride;
    EInstantiateFailedPolicy _onInstantiateFailed = EInstantiateFailedPolicy::FAIL;
    bool _isGrowOk = false;  // growth is expected: no growth warning
    bool _isTrackUsage = false;
    int _autoReturnToPoolAfterSeconds = 0;  // above 0: instances return by themselves after that long
    // Every instance the pool owns, in creation (or shuffled) order.
    std::vector<platform::Ref<platform::SceneObject>> _instances;
    int _origInstanceCount = 0;

    // Clients subscribe and unsubscribe; only the pool raises.
    // After the default allocated state.
    platform::EventSink<platform::SceneObject&> _onSetInstanceStateAllocated() {
        return _onSetInstanceStateAllocatedEvent.Sink();
    }
    // After the default free state.
    platform::EventSink<platform::SceneObject&> _onSetInstanceStateFree() {
        return _onSetInstanceStateFreeEvent.Sink();
    }
    // Once per new instance, after OnInstantiated.
    platform::EventSink<platform::SceneObject&, PrefabPool&> _onInstanceCreated() {
        return _onInstanceCreatedEvent.Sink();
    }

    std::string _pLogTag() const { return "[PrefabPool:" + sceneObject().name() + "] "; }
    bool _pIsInitialised() const { return _isInitialized; }
    int _pActiveCount() const { return _instancePool ? _instancePool->ActiveCount() : 0; }
    int _pFreeCount() const { return _instancePool ? _instancePool->FreeCount() : 0; }
    bool _pCanGrow() const;
    bool _pCanReuseInstances() const override {
        return _onInstantiateFailed == EInstantiateFailedPolicy::USE_OLDEST;
    }
    platform::Transform& _pInstanceContainerTransform() const;
    int _pNumInstances() const { return static_cast<int>(_instances.size()); }
    const std::optional<UsageData>& _pUsageData() const { return _usageData; }

    void Initialize();
    // Initialises only when `_initType` is MANUAL.
    void SafeInitialize();

    // A free instance, placed and handed out; none when the pool cannot give one.
    platform::SceneObject* AllocateFromPool(const std::optional<platform::Vector3>& position,
                                            const std::optional<platform::Quaternion>& rotation,
                                            platform::Transform* parent);
    platform::SceneObject* Instantiate() { return AllocateFromPool(std::nullopt, std::nullopt, nullptr); }
    platform::SceneObject* Instantiate(const platform::Vector3& position,
                                       const platform::Quaternion& rotation) {
        return AllocateFromPool(position, rotation, nullptr);
    }
    platform::Object* CreateInstance() override { return Instantiate(); }

    // Parks an instance and returns it to the pool.
    void FreeInstance(platform::SceneObject* instance);
    void ReturnToPool(platform::SceneObject* instance) { FreeInstance(instance); }
    void Destroy(platform::SceneObject* instance) { FreeInstance(instance); }
    void DestroyInstance(platform::Object* inst) override;

    void FreeAllInstances();
    void ReturnAllToPool() { FreeAllInstances(); }
    void DestroyAllInstances() { FreeAllInstances(); }

    // Whether `instance` is active in this pool.
    bool ManagesInstance(const platform::SceneObject* instance) const;
    void ReportUsage() const;

    // Creation and removal of the stored instances ahead of play; refused while playing.
    bool OfflineCreateInstances();
    bool OfflineDestroyInstances();

    void OnAwake() override;
    void OnStart() override;

  private:
    using InstancePool = VelmEngine::ObjectPool<platform::Ref<platform::SceneObject>>;

    void CreateInstances();
    // Makes up to `count` copies of `prefab`; the number actually made.
    int CreateInstancesOf(platform::SceneObject* prefab, int count);
    platform::SceneObject* MakeInstance(platform::SceneObject& prefab);
    void BuildInstancePool();
    platform::SceneObject* Draw();
    platform::SceneObject* Grow();
    void OnGrow();
    void SetInstanceStateFree(platform::SceneObject& instance);
    void SetInstanceStateAllocated(platform::SceneObject& instance);
    // Calls `call` on each IPoolCallbacks component of the root, last first; false when a
    // callback destroyed the instance.
    template <class F>
    static bool ForEachCallbackOnRoot(platform::SceneObject& instance, F&& call);

    InstanceEvent _onSetInstanceStateAllocatedEvent;
    InstanceEvent _onSetInstanceStateFreeEvent;
    InstanceCreatedEvent _onInstanceCreatedEvent;
    bool _instancesPresent = true;  // false once the stored instances were removed
    int _growCloneInstanceIdx = 0;
    bool _isInitialized = false;
    std::unique_ptr<InstancePool> _instancePool;
    std::optional<UsageData> _usageData;
};

template <>
struct platform::EnumNames<PrefabPool::EInstantiateFailedPolicy> {
    static constexpr const char* names[] = {"FAIL", "USE_OLDEST", "GROW_BY_ONE", "GROW_BY_ORIG",
                                            "GROW_DOUBLE"};
};

const char* ToString(PrefabPool::EInstantiateFailedPolicy policy);
