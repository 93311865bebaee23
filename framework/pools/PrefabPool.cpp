/*
 * Sets up a pool of scene objects and moves each one between parked and handed out. Initialize
 * fills `_instances` from the templates, unless they were made ahead of play, and then builds the
 * ObjectPool that is fed from that list. AllocateFromPool draws a free instance, falls back on the
 * configured policy when there is none, places the instance and tells its callbacks; FreeInstance
 * parks it and gives it back. Growth appends to the same `_instances` and raises the pool's size
 * by the same number. Draws give null until Initialize has run.
 */
#include "framework/pools/PrefabPool.h"

#include <algorithm>
#include <exception>
#include <typeinfo>
#include <utility>

#include "framework/pools/ReturnToPool.h"
#include "framework/util/ListExtensions.h"
#include "platform/core/Log.h"
#include "platform/data/Instantiate.h"
#include "platform/device/Screen.h"
#include "platform/scene/World.h"

// Besides the settings, `_instances` and `_origInstanceCount` are registered, because a pool with
// `_isCreateOffline` starts from values that already exist. The free list, usage data and
// initialised flag are not; Initialize sets them up.
void PrefabPool::Reflect(platform::TypeBuilder<PrefabPool>& type) {
    type.Field("_initType", &PrefabPool::_initType)
        .Field("_prefabs", &PrefabPool::_prefabs)
        .Field("_instanceName", &PrefabPool::_instanceName)
        .Field("_isShuffleInstances", &PrefabPool::_isShuffleInstances)
        .Field("_isCreateOffline", &PrefabPool::_isCreateOffline)
        .Field("_isEnableDefaultInstanceStateSetting", &PrefabPool::_isEnableDefaultInstanceStateSetting)
        .Field("_instanceContainerOverride", &PrefabPool::_instanceContainerOverride)
        .Field("_onInstantiateFailed", &PrefabPool::_onInstantiateFailed)
        .Field("_isGrowOk", &PrefabPool::_isGrowOk)
        .Field("_isTrackUsage", &PrefabPool::_isTrackUsage)
        .Field("_autoReturnToPoolAfterSeconds", &PrefabPool::_autoReturnToPoolAfterSeconds)
        .Field("_instances", &PrefabPool::_instances)
        .Field("_origInstanceCount", &PrefabPool::_origInstanceCount);
}
VELM_DEFINE_TYPE(PrefabPool, "PrefabPool")

const char* ToString(PrefabPool::EInstantiateFailedPolicy policy) {
    // A negative value turns into a very large index, so the one comparison below catches values
    // out of range on both sides: 3 gives "GROW_BY_ORIG", while -1 and 5 give "UNKNOWN".
    const auto index = static_cast<std::size_t>(policy);
    const auto& names = platform::EnumNames<PrefabPool::EInstantiateFailedPolicy>::names;
    return index < std::size(names) ? names[index] : "UNKNOWN";
}

// Looks at the policy alone; a growing pool without a usable first template still gets nothing
// from Grow.
bool PrefabPool::_pCanGrow() const {
    return _onInstantiateFailed == EInstantiateFailedPolicy::GROW_BY_ONE ||
           _onInstantiateFailed == EInstantiateFailedPolicy::GROW_BY_ORIG ||
           _onInstantiateFailed == EInstantiateFailedPolicy::GROW_DOUBLE;
}

platform::Transform& PrefabPool::_pInstanceContainerTransform() const {
    platform::Transform* container = _instanceContainerOverride.get();
    return container != nullptr ? *container : transform();
}

// Start-up

void PrefabPool::OnAwake() {
    if (_initType == VelmEngine::EInitializeType::AWAKE) Initialize();
}

void PrefabPool::OnStart() {
    if (_initType == VelmEngine::EInitializeType::START) Initialize();
}

// Lets a user of the pool request set-up without knowing its configuration: pools set to AWAKE or
// START are left to their own moment, and a repeated call does nothing.
void PrefabPool::SafeInitialize() {
    if (_initType == VelmEngine::EInitializeType::MANUAL) Initialize();
}

void PrefabPool::Initialize() {
    if (_isInitialized) return;
    if (!_isCreateOffline) CreateInstances();
    BuildInstancePool();
    // Must follow BuildInstancePool, since `_pFreeCount` reads 0 without a pool and the minimum
    // would then start at 0.
    if (_isTrackUsage) _usageData = UsageData{_pFreeCount(), 0};
    // Set last, so a callback that tries to draw while the instances are still being made gets the
    // "Not initialized" error and null.
    _isInitialized = true;
}

void PrefabPool::CreateInstances() {
    _instances.clear();
    // Undoes the mark left by OfflineDestroyInstances; with it still false, BuildInstancePool
    // would build nothing.
    _instancesPresent = true;
    for (const PrefabInfo& info : _prefabs)
        if (info._prefab) CreateInstancesOf(info._prefab.get(), info._count);
    // Has to happen before BuildInstancePool, which feeds instances in list order. Unshuffled,
    // counts of 3 and 2 give three copies of the first template followed by two of the second.
    if (_isShuffleInstances) Extensions::Shuffle(_instances);
    // Counts the copies really made, which can be fewer than the templates ask for. GROW_BY_ORIG
    // and the usage report both work from this number.
    _origInstanceCount = static_cast<int>(_instances.size());
    _growCloneInstanceIdx = 0;
}

int PrefabPool::CreateInstancesOf(platform::SceneObject* prefab, int count) {
    if (prefab == nullptr) return 0;
    int made = 0;
    for (int i = 0; i < count; ++i) {
        platform::SceneObject* instance = MakeInstance(*prefab);
        if (instance == nullptr) {
            platform::Log::Warning(
                _pLogTag() + "Failed to instantiate instance from prefab '" + prefab->name() + "'",
                &sceneObject());
            // The rest of the batch is given up, but earlier copies stay: if the third of five
            // fails, the result is 2.
            break;
        }
        _instances.emplace_back(instance);
        ++made;
    }
    return made;
}

namespace {

// The pool callbacks of a component, or null. Every draw asks it of every component of the
// instance's root, and a cross-cast is costly, so where the interface sits inside an object is
// remembered per run-time type: it is the same for every complete object of one type.
PrefabPool::IPoolCallbacks* PoolCallbacksOf(platform::Component& component) {
    // `offset` is the distance in bytes from the Component part of an object to its IPoolCallbacks
    // part. Types without the interface are stored too, so they also pay for the cast only once.
    struct Known {
        const std::type_info* type;
        std::ptrdiff_t offset;
        bool implements;
    };
    static std::vector<Known> known;
    // Gives the run-time type, not Component. Entries are matched by address; a type with two
    // type_info objects would merely get two entries.
    const std::type_info* type = &typeid(component);
    char* base = reinterpret_cast<char*>(&component);
    for (const Known& k : known)
        if (k.type == type)
            return k.implements ? reinterpret_cast<PrefabPool::IPoolCallbacks*>(base + k.offset) : nullptr;
    // First meeting with this type. If the component lies at 1000 and its interface at 1048, 48 is
    // stored, and a later component of that type at 5000 yields 5048 without a cast.
    auto* callbacks = dynamic_cast<PrefabPool::IPoolCallbacks*>(&component);
    known.push_back(
        {type, callbacks != nullptr ? reinterpret_cast<char*>(callbacks) - base : 0, callbacks != nullptr});
    return callbacks;
}

}  // namespace

template <class F>
bool PrefabPool::ForEachCallbackOnRoot(platform::SceneObject& instance, F&& call) {
    // A callback may destroy the instance or change its components: the instance is checked
    // and the list re-read before each call.
    platform::Ref<platform::SceneObject> guard(&instance);
    // Counts down from the size at the start, so components appended by a callback are not
    // visited. If a call at index 3 shrinks the list from four to two, index 2 is skipped and the
    // walk goes on at 1.
    for (std::size_t i = instance.components().size(); i-- > 0;) {
        if (!guard) return false;
        const auto& components = instance.components();
        if (i >= components.size()) continue;
        platform::Component* component = components[i].get();
        if (!component->IsAlive()) continue;
        if (IPoolCallbacks* callbacks = PoolCallbacksOf(*component)) call(*callbacks);
    }
    // Checked once more because the last callback may have destroyed the instance after the check
    // in the loop.
    return static_cast<bool>(guard);
}

platform::SceneObject* PrefabPool::MakeInstance(platform::SceneObject& prefab) {
    // The copy starts inactive, so nothing in it wakes before it is drawn.
    platform::Ref<platform::SceneObject> original(&prefab);
    const bool wasActive = prefab.activeSelf();
    // Changes the template itself for a moment, so its active state has to be put back below.
    // Standard exceptions are caught in between so that this step is still reached.
    if (wasActive) prefab.SetActive(false);
    platform::SceneObject* made = nullptr;
    try {
        made = &platform::Instantiate(prefab, &_pInstanceContainerTransform(), true);
    } catch (const std::exception& e) {
        platform::Log::Error(_pLogTag() + e.what(), &sceneObject());
    }
    platform::Ref<platform::SceneObject> guard(made);
    if (guard) {
        // An exception ends the round of callbacks for this copy but does not reject it: if still
        // alive, it is pooled like the others.
        try {
            ForEachCallbackOnRoot(*made,
                                  [this](IPoolCallbacks& callbacks) { callbacks.OnInstantiated(*this); });
        } catch (const std::exception& e) {
            platform::Log::Error(e.what(), guard.get());
        } catch (...) {
            platform::Log::Error("Unknown exception in OnInstantiated", guard.get());
        }
    }
    // Reactivated only if it was active before, and only if it still exists, as a callback could
    // have destroyed it.
    if (wasActive && original) original->SetActive(true);
    // A copy that could not be made, or that its own callbacks destroyed, is not pooled.
    platform::SceneObject* copy = guard.get();
    if (copy == nullptr) return nullptr;

    if (!_instanceName.empty()) copy->name(_instanceName);
    // Parked before the created event, so subscribers see the instance in its free state. Handlers
    // of either event may destroy it, hence the repeated guard checks.
    SetInstanceStateFree(*copy);
    if (guard) _onInstanceCreatedEvent.Raise(*copy, *this);
    if (_autoReturnToPoolAfterSeconds > 0 && guard) {
        // Added after the OnInstantiated round, which therefore does not reach this component.
        auto& autoReturn = copy->AddComponent<::ReturnToPool>();
        autoReturn._pPool(this);
        autoReturn._delay = static_cast<float>(_autoReturnToPoolAfterSeconds);
    }
    return guard.get();
}

void PrefabPool::BuildInstancePool() {
    // With the stored instances removed no pool is built: draws give null and the active and free
    // counts read 0.
    if (!_instancesPresent) return;
    // Feeds the pool with the instances in list order; instances added by growth follow.
    auto feed = [this, counter = std::size_t{0}, pool = platform::Ref<PrefabPool>(this)]() mutable {
        // The counter lives in the lambda and moves on with each call. With 16 instances the 17th
        // call gives an empty reference, until growth has appended more.
        if (!pool || counter >= _instances.size()) return platform::Ref<platform::SceneObject>();
        return _instances[counter++];
    };
    _instancePool = std::make_unique<InstancePool>(static_cast<int>(_instances.size()),
                                                   InstancePool::DInternalAlloc(feed));
}

// Instance states

void PrefabPool::SetInstanceStateFree(platform::SceneObject& instance) {
    // With the default handling off, activation, parent and position are left untouched and only
    // the event is raised, so its subscribers decide what being free means.
    if (_isEnableDefaultInstanceStateSetting) {
        instance.SetActive(false);
        instance.transform().SetParent(&_pInstanceContainerTransform(), false);
        instance.transform().localPosition(platform::Vector3::zero);
    }
    _onSetInstanceStateFreeEvent.Raise(instance);
}

void PrefabPool::SetInstanceStateAllocated(platform::SceneObject& instance) {
    // The instance becomes active here while still at its parked place; AllocateFromPool applies
    // position, rotation and parent afterwards. Code needing the final placement belongs in
    // OnDrawnFromPool.
    if (_isEnableDefaultInstanceStateSetting) instance.SetActive(true);
    _onSetInstanceStateAllocatedEvent.Raise(instance);
}

// Drawing

platform::SceneObject* PrefabPool::Draw() {
    if (!_isInitialized) {
        platform::Log::Error(_pLogTag() + "Not initialized", &sceneObject());
        return nullptr;
    }
    if (!_instancePool) return nullptr;
    platform::SceneObject* instance = _instancePool->Allocate().get();
    if (instance == nullptr) return nullptr;
    // Keeps the low-water mark: 16 free instances with 5 out at once leave 11, and returning them
    // does not raise it again.
    if (_usageData)
        _usageData->_minFreeCount = std::min(_usageData->_minFreeCount, _instancePool->FreeCount());
    SetInstanceStateAllocated(*instance);
    return instance;
}

platform::SceneObject* PrefabPool::Grow() {
    if (!_isInitialized || !_instancePool) {
        platform::Log::Error(_pLogTag() + "Cannot grow a pool that was not initialized", &sceneObject());
        return nullptr;
    }
    // With 10 instances originally and 20 now, the three growing policies add 1, 10 and 20.
    int growth = 0;
    switch (_onInstantiateFailed) {
        case EInstantiateFailedPolicy::GROW_BY_ONE:
            growth = 1;
            break;
        case EInstantiateFailedPolicy::GROW_BY_ORIG:
            growth = _origInstanceCount;
            break;
        case EInstantiateFailedPolicy::GROW_DOUBLE:
            growth = _pNumInstances();
            break;
        default:
            break;
    }
    // Also covers an empty pool: doubling 0 instances, or adding an original count of 0, makes
    // nothing.
    if (growth <= 0) return nullptr;
    // Growth always copies the first template.
    platform::SceneObject* prefab = _prefabs.empty() ? nullptr : _prefabs.front()._prefab.get();
    const int made = CreateInstancesOf(prefab, growth);
    // The size rises by the number made, not the number wanted, so it stays in step with
    // `_instances` after a partial failure.
    if (made > 0) {
        _instancePool->Size(_instancePool->Size() + made);
        OnGrow();
    }
    // New copies go through the ordinary draw, so the usage minimum and the allocated state are
    // handled as for other instances.
    return Draw();
}

platform::SceneObject* PrefabPool::AllocateFromPool(const std::optional<platform::Vector3>& position,
                                                    const std::optional<platform::Quaternion>& rotation,
                                                    platform::Transform* parent) {
    platform::SceneObject* instance = Draw();
    if (instance == nullptr) {
        switch (_onInstantiateFailed) {
            case EInstantiateFailedPolicy::USE_OLDEST:
                if (_instancePool) {
                    // The freed instance goes directly to its next user without passing through
                    // SetInstanceStateFree, so no free event is raised for it.
                    _instancePool->FreeOldest(1);
                    instance = Draw();
                }
                break;
            case EInstantiateFailedPolicy::GROW_BY_ONE:
            case EInstantiateFailedPolicy::GROW_BY_ORIG:
            case EInstantiateFailedPolicy::GROW_DOUBLE:
                instance = Grow();
                break;
            case EInstantiateFailedPolicy::FAIL:
                break;
        }
    }
    if (instance == nullptr) return nullptr;

    platform::Transform& placement = instance->transform();
    if (position) placement.position(*position);
    if (rotation) placement.rotation(*rotation);
    if (parent != nullptr) {
        // The local scale is put back after the change of parent, so the parent's scale applies:
        // local scale 1 under a parent scaled by 2 appears at 2.
        const platform::Vector3 scale = placement.localScale();
        placement.SetParent(parent, true);
        placement.localScale(scale);
    }
    // Comes last so that OnDrawnFromPool sees the final placement. If a callback destroys the
    // instance, the caller gets null.
    const bool alive =
        ForEachCallbackOnRoot(*instance, [](IPoolCallbacks& callbacks) { callbacks.OnDrawnFromPool(); });
    return alive ? instance : nullptr;
}

void PrefabPool::OnGrow() {
    // Counts batches, not instances: going from 16 to 32 is one growth. Without usage tracking
    // nothing is counted.
    const int growCount = _usageData ? ++_usageData->_growCount : 0;
    if (_usageData && !_isGrowOk)
        platform::Log::Warning(_pLogTag() + "- Has grown " + std::to_string(growCount) +
                                   " times; currSize=" + std::to_string(_pNumInstances()) +
                                   ", origSize=" + std::to_string(_origInstanceCount),
                               &sceneObject());
    platform::Log::Error("Pool size increased: " + sceneObject().name(), this);
}

// Returning

void PrefabPool::FreeInstance(platform::SceneObject* instance) {
    if (instance == nullptr || !instance->IsAlive()) return;
    // Parked before it is given back, so while the free event runs the instance is not yet
    // available to another draw.
    SetInstanceStateFree(*instance);
    if (_instancePool) _instancePool->Free(platform::Ref<platform::SceneObject>(instance));
}

void PrefabPool::DestroyInstance(platform::Object* inst) {
    // The cast gives null for an object that is not a SceneObject, such as a component, and
    // FreeInstance ignores null.
    FreeInstance(dynamic_cast<platform::SceneObject*>(inst));
}

void PrefabPool::FreeAllInstances() {
    if (!_instancePool) return;
    for (const auto& instance : _instancePool->ActiveObjects())
        if (platform::SceneObject* object = instance.get()) SetInstanceStateFree(*object);
    // Freed in one go after the loop, because the loop walks the active objects. Entries whose
    // object is gone skip the parking above.
    _instancePool->FreeAll();
}

bool PrefabPool::ManagesInstance(const platform::SceneObject* instance) const {
    if (!_instancePool || instance == nullptr) return false;
    // The cast only serves to build a reference for comparing; the instance is not changed. The
    // search takes time in proportion to the number of active instances.
    const platform::Ref<platform::SceneObject> ref(const_cast<platform::SceneObject*>(instance));
    for (const auto& active : _instancePool->ActiveList())
        if (active == ref) return true;
    return false;
}

// Reports

void PrefabPool::ReportUsage() const {
    if (!_usageData || !_instancesPresent) return;
    // Growth is reported first, since a pool that grew had also run out. Without growth, a minimum
    // of 5 free out of 16 means at most 11 were in use at once.
    if (_pNumInstances() > _origInstanceCount) {
        platform::Log::Info(_pLogTag() + "- Has grown " + std::to_string(_usageData->_growCount) +
                                " times; currSize=" + std::to_string(_pNumInstances()) +
                                ", origSize=" + std::to_string(_origInstanceCount),
                            &sceneObject());
    } else if (_usageData->_minFreeCount <= 0) {
        platform::Log::Info(_pLogTag() + "- Has Used ALL Allocations, Consider Raising", &sceneObject());
    } else {
        platform::Log::Info(
            _pLogTag() + "- Has NOT Used Some Allocations: " + std::to_string(_usageData->_minFreeCount),
            &sceneObject());
    }
}

// Ahead of play

bool PrefabPool::OfflineCreateInstances() {
    if (platform::Application::isPlaying()) {
        platform::Log::Error(_pLogTag() + "Offline create not allowed when playing", &sceneObject());
        return false;
    }
    if (!_isCreateOffline) {
        platform::Log::Info(_pLogTag() + "Offline create not allowed by settings", &sceneObject());
        return false;
    }
    // Only fills `_instances`; the pool over them is built later by Initialize, which skips
    // creation when `_isCreateOffline` is set.
    CreateInstances();
    return true;
}

bool PrefabPool::OfflineDestroyInstances() {
    if (platform::Application::isPlaying()) {
        platform::Log::Error(_pLogTag() + "Offline destroy not allowed when playing", &sceneObject());
        return false;
    }
    if (!_isCreateOffline) {
        platform::Log::Info(_pLogTag() + "Offline destroy not allowed by settings", &sceneObject());
        return false;
    }
    for (const auto& instance : _instances)
        if (platform::SceneObject* object = instance.get()) platform::DestroyImmediate(*object);
    _instances.clear();
    // Tells Initialize to build no pool and ReportUsage to stay silent, until CreateInstances sets
    // it again.
    _instancesPresent = false;
    return true;
}
