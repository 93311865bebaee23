#pragma once
// The pickaxe power level with its damage, price and models, boosts, the pickups that broken
// rocks drop, and the thrown TNT charges.

#include <vector>

#include "framework/pools/PrefabPool.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"
#include "platform/core/Reflection.h"
#include "platform/core/StaticEvent.h"
#include "platform/core/StaticRef.h"
#include "platform/math/Vector3.h"
#include "platform/physics/Collision.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/scene/Component.h"
#include "platform/scene/SceneObject.h"

class TntController;

class UpgradeBaseController : public platform::Component {
    VELM_OBJECT(UpgradeBaseController, platform::Component)

  public:
    struct PickTypes {
        platform::Ref<platform::SceneObject> _pickyPick;
        float _powerLevelTriggerPoint = 0;
        static void ReflectStruct(platform::StructBuilder<PickTypes>& s) {
            s.Field("_pickyPick", &PickTypes::_pickyPick)
                .Field("_powerLevelTriggerPoint", &PickTypes::_powerLevelTriggerPoint);
        }
    };

    // The first controller to reach its first frame.
    static inline platform::StaticRef<UpgradeBaseController> instance;

    // Configuration.
    float _playerBaseDamage = 0;
    float _playerDamageIncrementPerLevel = 0;
    float _defaultPowerLevel = 1;
    float _baseCost = 0;
    float _costIncrementPerLevel = 0;

    // Run-time state.
    float _currentcost = 0;

    // Configuration.
    float _boostModifier = 0;
    float _boostTimer = 0;

    // Run-time state.
    float _boostTimerRemaining = 0;
    bool _isBoosting = false;
    float _prevLevel = 0;

    // Configuration.
    int _activeAxe = 0;
    std::vector<PickTypes> _picks = std::vector<PickTypes>(10);

    // Each frame of a boost (and the frame it ends): its full length, the time left and
    // whether it still runs, for the HUD (or anything else) to show.
    static platform::EventSink<float, float, bool> _onBoostChanged() { return boostChanged_.Sink(); }

    bool _pIsBoosting() const { return _isBoosting; }
    float _pCurrentCost() const { return _currentcost; }
    float _pCurrentPowerLevel() const;

    float GetPlayerCurrentDamage() const;
    float GetPlayerDamagePerLevel() const;
    float GetBoostDamage() const;
    void UpdateCurrentCost();
    void IncrementPlayerLevel();
    void StartBoost();
    void RefreshPickVisuals();
    void ClearVisuals();

    void OnStart() override;
    void OnUpdate() override;

  private:
    static inline platform::StaticEvent<float, float, bool> boostChanged_;
};

// Drops a TNT or boost pickup where a rock broke, at most one per delay.
class TnTSpawner : public platform::Component {
    VELM_OBJECT(TnTSpawner, platform::Component)

  public:
    static constexpr const char* LOG_TAG = "[TnTSpawner] ";

    // The first spawner created.
    static inline platform::StaticRef<TnTSpawner> instance;

    float _delayBetweenTnt = 0;
    platform::Ref<PrefabPool> _poolTNT;
    platform::Ref<PrefabPool> _poolTNTPickup;
    platform::Ref<PrefabPool> _poolBoostPickup;
    float lastSpawnPickupTime = -3.4028235e38f;

    void AttemptToSpawnPickup(const platform::Vector3& Location);
    // A charge from the pool, or null (logged) when the pool gives none.
    TntController* GetThrowableTnt();

    void OnAwake() override;
};

// A thrown charge: explodes on a rock, on the floor or after its timeout.
class TntController : public platform::Component, public PrefabPool::IPoolCallbacks {
    VELM_OBJECT(TntController, platform::Component)

  public:
    static constexpr const char* LOG_TAG = "[TntController] ";
    static constexpr float TIMEOUT = 3.0f;
    static constexpr float MAX_ANG_VEL = 10.0f;
    static constexpr float MIN_ANG_VEL = 5.0f;
    static constexpr const char* FLOOR_TAG = "Floor";

    TntController() = default;
    ~TntController() override;

    // Every charge that has woken and is not yet freed, in its pool or out, in no set order:
    // listeners for charges look through these rather than search the whole scene each frame.
    static const std::vector<TntController*>& WokenCharges();

    platform::Ref<platform::SphereCollider> _attackCollider;
    platform::Ref<platform::Rigidbody> _rigidbody;
    platform::Ref<PrefabPool> pool;
    float initRadius = 0;
    float radiusExploded = 0;
    float spawnTime = 0;

    void Throw(const platform::Vector3& velocity);
    // Explodes at most once per draw from the pool.
    void Detonate();

    void OnInstantiated(PrefabPool& owner) override;
    void OnDrawnFromPool() override;
    void OnAwake() override;
    void OnUpdate() override;
    void OnCollisionEnter(platform::Collision& collision) override;

  private:
    bool _hasDetonated = false;
};

class Rotateme;

// A pickup: rests spinning, then flies to the miner with growing speed and adds a TNT charge
// or starts a boost.
class TntHoming : public platform::Component, public PrefabPool::IPoolCallbacks {
    VELM_OBJECT(TntHoming, platform::Component)

  public:
    static constexpr const char* LOG_TAG = "[TntHoming] ";
    static constexpr float floatToPlayerAcceleration = 50.0f;
    static constexpr float ARRIVAL_DISTANCE_SQR = 0.001f;

    float Speed = 0;
    float Delay = 0;
    bool isBoost = false;
    bool isTnt = false;
    platform::Ref<Rotateme> rotateme;
    float floatToPlayerDelayTimer = 0;
    float floatToPlayerTimer = 0;
    platform::Ref<PrefabPool> pool;

    void OnInstantiated(PrefabPool& owner) override;
    void OnDrawnFromPool() override;
    void OnUpdate() override;
};

// Spins its object about its own vertical axis.
class Rotateme : public platform::Component {
    VELM_OBJECT(Rotateme, platform::Component)

  public:
    bool SpinRight = false;
    float SpinSpeed = 0;

    void OnUpdate() override;
};
