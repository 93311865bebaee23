/*
 * Spawns scene objects through a pluggable instantiator and keeps a list of those it has out.
 * Waking resolves the configured scene objects into interface references. Spawning runs through
 * SpawnAt, which obtains an instance, records it, places and activates it, and then tells the
 * owner, the object and the caller's callback, in that order. Despawning tells the object, then
 * the owner, and hands the instance back if it survived. Hooks may change the list or destroy
 * objects, so references are checked again after them.
 */
#include "framework/pools/ObjectSpawner.h"

#include <algorithm>
#include <string>

#include "platform/core/Log.h"
#include "platform/scene/Transform.h"

namespace VelmEngine {

ObjectSpawner::ObjectData::ObjectData(platform::SceneObject& obj)
    : _gameObject(obj), _spawnObject(obj.GetComponent<ISpawnObject>()) {}

void ObjectSpawner::OnAwake() {
    Initialize();
}
void ObjectSpawner::OnUpdate() {
    UpdateObjects();
}

void ObjectSpawner::Initialize() {
    Compose();
    if (IObjectInstantiator* instantiator = _objectInstantiatorInt.get())
        _isCheckRespawn = instantiator->_pCanReuseInstances();
}

void ObjectSpawner::Compose() {
    const std::string tag = LOG_TAG;
    if (platform::SceneObject* owner = _owner.get()) {
        _ownerInt = platform::Ref<IOwner>(owner->GetComponent<IOwner>());
        if (!_ownerInt) platform::Log::Error(tag + "Bad owner", &sceneObject());
    }
    if (platform::SceneObject* instantiator = _objectInstantiator.get()) {
        _objectInstantiatorInt =
            platform::Ref<IObjectInstantiator>(instantiator->GetComponent<IObjectInstantiator>());
        if (!_objectInstantiatorInt) platform::Log::Error(tag + "Bad object instantiator", &sceneObject());
    } else {
        platform::Log::Error(tag + "No object instantiator", &sceneObject());
    }
    if (platform::SceneObject* points = _defaultSpawnPoints.get()) {
        _defaultSpawnPointsInt = platform::Ref<ISpawnPoints>(points->GetComponent<ISpawnPoints>());
        if (!_defaultSpawnPointsInt) platform::Log::Error(tag + "Bad spawn points", &sceneObject());
    }
    _objects.clear();
    // An empty list differs from no list: until this flag is set, despawn calls return without
    // even a warning.
    _hasList = true;
}

// Entries of objects destroyed elsewhere leave the list without any despawn hook being called.
void ObjectSpawner::UpdateObjects() {
    _objects.erase(std::remove_if(_objects.begin(), _objects.end(),
                                  [](const ObjectData& data) { return !data._gameObject; }),
                   _objects.end());
}

void ObjectSpawner::WarnIfFailing(const char* message) {
    if (_isFailedSpawnError) platform::Log::Warning(LOG_TAG, message, &sceneObject());
}

platform::SceneObject* ObjectSpawner::SpawnObject(const platform::Vector3& spawnPos) {
    if (!_pIsValid()) {
        WarnIfFailing("Cannot spawn objects");
        return nullptr;
    }
    return SpawnAt(spawnPos, nullptr);
}

void ObjectSpawner::SpawnObjects(int count, const platform::Vector3& spawnPos,
                                 const OnSpawnedCallback& onSpawned) {
    if (!_pIsValid()) {
        WarnIfFailing("Cannot spawn objects");
        return;
    }
    for (int i = 0; i < count; ++i)
        SpawnAt(spawnPos, onSpawned);
}

// With no provider given, the default one serves; with neither, each object lands at the spawner's
// own position. A failed choice ends the batch: with a count of 5 and a failure on the third, two
// objects stay spawned and nothing more is tried.
void ObjectSpawner::SpawnObjects(int count, ISpawnPoints* spawnPoints, const OnSpawnedCallback& onSpawned) {
    if (!_pIsValid()) {
        WarnIfFailing("Cannot spawn objects");
        return;
    }
    ISpawnPoints* given = spawnPoints != nullptr ? spawnPoints : _defaultSpawnPointsInt.get();
    // A provider that is an engine object is held by a ref, so one destroyed by a callback is not
    // called again.
    platform::Ref<ISpawnPoints> guard;
    if (dynamic_cast<platform::Object*>(given) != nullptr) guard = platform::Ref<ISpawnPoints>(given);
    for (int i = 0; i < count; ++i) {
        platform::Vector3 position = transform().position();
        // If a callback destroys a guarded provider, get() yields null here and the remaining
        // objects appear at the spawner's own position.
        ISpawnPoints* points = guard.HasIdentity() ? guard.get() : given;
        if (points != nullptr && !points->ChooseSpawnPoint(position)) {
            WarnIfFailing("Failed to choose spawn point");
            return;
        }
        SpawnAt(position, onSpawned);
    }
}

platform::SceneObject* ObjectSpawner::SpawnAt(const platform::Vector3& position,
                                              const OnSpawnedCallback& onSpawned) {
    IObjectInstantiator* instantiator = _objectInstantiatorInt.get();
    if (instantiator == nullptr) return nullptr;
    platform::Object* made = instantiator->CreateInstance();
    auto* obj = dynamic_cast<platform::SceneObject*>(made);
    if (obj == nullptr) {
        // Not something this spawner can place: hand it back rather than lose it.
        if (made != nullptr) instantiator->DestroyInstance(made);
        WarnIfFailing("Failed to instantiate object");
        return nullptr;
    }
    const platform::Ref<platform::SceneObject> ref(obj);
    ObjectData data;
    // An instantiator that may hand out an instance still in use can return an object that is
    // already listed. Its despawn hooks then run before the spawn hooks, and the existing entry is
    // kept, so the reuse adds no second one.
    const auto found = _isCheckRespawn
                           ? std::find_if(_objects.begin(), _objects.end(),
                                          [&](const ObjectData& d) { return d._gameObject == ref; })
                           : _objects.end();
    if (found != _objects.end()) {
        // A copy, since the hooks called next may change _objects and invalidate the iterator.
        data = *found;
        NotifyDespawn(data);
    } else {
        data = ObjectData(*obj);
        _objects.push_back(data);
    }
    if (platform::SceneObject* container = _objectContainer.get())
        obj->transform().SetParent(&container->transform(), true);
    // Set after parenting, so the requested position has the last word, and before activation, so
    // code that runs on activation finds the object in place.
    obj->transform().position(position);
    obj->SetActive(true);
    if (IOwner* owner = _ownerInt.get()) owner->OnSpawned(*obj);
    if (ISpawnObject* spawnObject = data._spawnObject.get()) {
        spawnObject->_pSpawner(this);
        spawnObject->OnSpawned();
    }
    // The owner or the object's own hook may have destroyed it by now; the callback is then
    // skipped and the caller gets null.
    if (onSpawned && ref) onSpawned(*obj);
    return ref.get();
}

// Callers pass an entry held outside _objects, because a hook may change that list. The spawner
// link is cleared only after OnDespawn, which can therefore still read it.
void ObjectSpawner::NotifyDespawn(const ObjectData& data) {
    platform::SceneObject* obj = data._gameObject.get();
    if (obj == nullptr) return;
    if (ISpawnObject* spawnObject = data._spawnObject.get()) {
        spawnObject->OnDespawn();
        spawnObject->_pSpawner(nullptr);
    }
    if (IOwner* owner = _ownerInt.get()) {
        if (data._gameObject) owner->OnDespawn(*obj);
    }
}

void ObjectSpawner::DespawnObject(platform::SceneObject* obj) {
    if (!_objectInstantiatorInt || !_hasList) return;
    const platform::Ref<platform::SceneObject> ref(obj);
    const auto found = std::find_if(_objects.begin(), _objects.end(), [&](const ObjectData& d) {
        return obj != nullptr && d._gameObject == ref;
    });
    if (found == _objects.end()) {
        platform::Log::Warning(LOG_TAG, "Cannot despawn object", obj);
        return;
    }
    const ObjectData data = *found;
    NotifyDespawn(data);
    // Found again: a despawn hook may have changed the list.
    const auto at = std::find_if(_objects.begin(), _objects.end(),
                                 [&](const ObjectData& d) { return d._gameObject == data._gameObject; });
    if (at != _objects.end()) _objects.erase(at);
    if (platform::SceneObject* alive = data._gameObject.get()) {
        if (IObjectInstantiator* instantiator = _objectInstantiatorInt.get())
            instantiator->DestroyInstance(alive);
    }
}

void ObjectSpawner::DespawnAll() {
    if (!_objectInstantiatorInt || !_hasList) return;
    std::vector<ObjectData> objects;
    // Emptying the list first lets hooks spawn during the loop: a replacement goes into the new
    // list and is not despawned with the rest. A hook that calls DespawnObject for one of the
    // swapped-out objects gets only the warning.
    objects.swap(_objects);
    for (const ObjectData& data : objects) {
        platform::SceneObject* obj = data._gameObject.get();
        if (obj == nullptr) continue;  // destroyed by other code already
        NotifyDespawn(data);
        if (platform::SceneObject* alive = data._gameObject.get()) {
            if (IObjectInstantiator* instantiator = _objectInstantiatorInt.get())
                instantiator->DestroyInstance(alive);
        }
    }
}

// The interface references are not registered, as Compose derives them. Another owner,
// instantiator or spawn points object counts from the next Initialize, another container from the
// next spawn.
void ObjectSpawner::Reflect(platform::TypeBuilder<ObjectSpawner>& type) {
    type.Field("_owner", &ObjectSpawner::_owner)
        .Field("_objectInstantiator", &ObjectSpawner::_objectInstantiator)
        .Field("_objectContainer", &ObjectSpawner::_objectContainer)
        .Field("_defaultSpawnPoints", &ObjectSpawner::_defaultSpawnPoints)
        .Field("_isFailedSpawnError", &ObjectSpawner::_isFailedSpawnError);
}
VELM_DEFINE_TYPE(ObjectSpawner, "VelmEngine.ObjectSpawner")

namespace SpawnObjectUtils {
// Relies on the link that SpawnAt sets and NotifyDespawn clears, so an object that is not spawned
// is left alone.
void Despawn(ObjectSpawner::ISpawnObject* spawnObj) {
    if (spawnObj == nullptr) return;
    ObjectSpawner* spawner = spawnObj->_pSpawner();
    if (spawner == nullptr) return;
    spawner->DespawnObject(spawnObj->_pGameObject());
}
}  // namespace SpawnObjectUtils

}  // namespace VelmEngine
