#pragma once
// Spawns objects through an IObjectInstantiator (a pool or a plain instantiator) at given
// positions or at points chosen by a provider, keeps a list of what it spawned, and tells an
// optional owner, the spawned object and the caller. When the instantiator may hand out an
// instance still in use, that instance's old life is despawned before it is spawned again.

#include <vector>

#include "framework/pools/IObjectInstantiator.h"
#include "platform/core/Delegate.h"
#include "platform/core/Ref.h"
#include "platform/math/Vector3.h"
#include "platform/scene/Component.h"
#include "platform/scene/SceneObject.h"

namespace VelmEngine {

class ObjectSpawner : public platform::Component {
    VELM_OBJECT(ObjectSpawner, platform::Component)

  public:
    static constexpr const char* LOG_TAG = "[ObjectSpawner] ";

    class IOwner {
      public:
        virtual ~IOwner() = default;
        virtual void OnSpawned(platform::SceneObject& obj) = 0;
        virtual void OnDespawn(platform::SceneObject& obj) = 0;
    };

    // On a spawned object.
    class ISpawnObject {
      public:
        virtual ~ISpawnObject() = default;
        virtual platform::SceneObject* _pGameObject() const = 0;
        virtual ObjectSpawner* _pSpawner() const = 0;
        virtual void _pSpawner(ObjectSpawner* spawner) = 0;
        virtual void OnSpawned() = 0;
        virtual void OnDespawn() = 0;
    };

    class ISpawnPoints {
      public:
        virtual ~ISpawnPoints() = default;
        // May replace `position`; false when no point is available.
        virtual bool ChooseSpawnPoint(platform::Vector3& position) = 0;
    };

    class SimpleSpawnPoint : public ISpawnPoints {
      public:
        SimpleSpawnPoint() = default;
        explicit SimpleSpawnPoint(const platform::Vector3& pos) : _pos(pos) {}
        bool ChooseSpawnPoint(platform::Vector3& position) override {
            position = _pos;
            return true;
        }
        platform::Vector3 _pos;
    };

    struct ObjectData {
        ObjectData() = default;
        explicit ObjectData(platform::SceneObject& obj);
        void Clear() {
            _gameObject.Reset();
            _spawnObject.Reset();
        }
        platform::Ref<platform::SceneObject> _gameObject;
        platform::Ref<ISpawnObject> _spawnObject;
    };

    using OnSpawnedCallback = platform::Delegate<void(platform::SceneObject&)>;

    platform::Ref<platform::SceneObject> _owner;
    platform::Ref<platform::SceneObject> _objectInstantiator;
    platform::Ref<platform::SceneObject> _objectContainer;
    platform::Ref<platform::SceneObject> _defaultSpawnPoints;
    bool _isFailedSpawnError = true;

    bool _pIsValid() const { return static_cast<bool>(_objectInstantiatorInt) && _hasList; }
    const std::vector<ObjectData>& _pObjects() const { return _objects; }

    void Initialize();
    void Compose();
    // Forgets, in order, the entries whose objects were destroyed elsewhere.
    void UpdateObjects();

    platform::SceneObject* SpawnObject(const platform::Vector3& spawnPos);
    void SpawnObjects(int count, const platform::Vector3& spawnPos,
                      const OnSpawnedCallback& onSpawned = nullptr);
    // Without `spawnPoints` the default provider is used; without one, the spawner's position.
    void SpawnObjects(int count, ISpawnPoints* spawnPoints, const OnSpawnedCallback& onSpawned = nullptr);

    void DespawnObject(platform::SceneObject* obj);
    void DespawnAll();

    void OnAwake() override;
    void OnUpdate() override;

  private:
    platform::SceneObject* SpawnAt(const platform::Vector3& position, const OnSpawnedCallback& onSpawned);
    void NotifyDespawn(const ObjectData& data);
    void WarnIfFailing(const char* message);

    platform::Ref<IOwner> _ownerInt;
    platform::Ref<IObjectInstantiator> _objectInstantiatorInt;
    platform::Ref<ISpawnPoints> _defaultSpawnPointsInt;
    std::vector<ObjectData> _objects;
    bool _hasList = false;
    bool _isCheckRespawn = false;
};

namespace SpawnObjectUtils {
// Despawns through the object's own spawner; nothing without one.
void Despawn(ObjectSpawner::ISpawnObject* spawnObj);
}  // namespace SpawnObjectUtils

}  // namespace VelmEngine
