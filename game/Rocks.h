#pragma once
// Rocks that take damage and detonate their parts at thresholds, the ore chunks that burst out
// and home onto the miner, and the ore-collected popup.

#include <cstdint>
#include <vector>

#include "framework/pools/PrefabPool.h"
#include "game/RockType.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"
#include "platform/core/Reflection.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/scene/Component.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/Sprite.h"
#include "platform/ui/Text.h"

class ChunkHolder;
class RockHoming;

class RockMaster : public platform::Component {
    VELM_OBJECT(RockMaster, platform::Component)

  public:
    static constexpr const char* LOG_TAG = "[RockMaster] ";
    static constexpr const char* TAG = "Rock";
    static constexpr const char* EXPLOSIVE_TAG = "Explosive";
    static constexpr float TNT_DAMAGE = 150;
    static constexpr float DESTROY_DELAY = 6;
    static constexpr float MIN_SCALE = 0.8f;
    static constexpr float MAX_SCALE = 1.2f;

    struct RockParts {
        int DamageThreshold = 0;
        platform::Ref<ChunkHolder> Rock;
        bool DoneWith = false;
        static void ReflectStruct(platform::StructBuilder<RockParts>& s) {
            s.Field("DamageThreshold", &RockParts::DamageThreshold)
                .Field("Rock", &RockParts::Rock)
                .Field("DoneWith", &RockParts::DoneWith);
        }
    };

    // Configuration.
    float CloseToPlayer = 0;
    int NumToDestroy = 0;
    std::vector<RockParts> RockMinions = std::vector<RockParts>(10);
    platform::Ref<platform::SceneObject> _modelShattered;
    platform::Ref<platform::SceneObject> _modelWhole;

    // Run-time state.
    bool _isDestroyed = false;
    int _numDestroyed = 0;
    platform::Ref<platform::Collider> _collider;
    float _closeToPlayerSqr = 0;
    float _damageRecieved = 0;

    // Raised once when the rock breaks.
    platform::EventSink<RockMaster*> _onDestroyed() { return _onDestroyedEvent.Sink(); }

    void ImpactWithDamage(float Damage);

    void OnAwake() override;
    void OnTriggerEnter(platform::Collider& other) override;

  private:
    void Break();

    platform::Event<RockMaster*> _onDestroyedEvent;
};

// A group of chunks inside the shattered model, detonated together.
class ChunkHolder : public platform::Component {
    VELM_OBJECT(ChunkHolder, platform::Component)

  public:
    float ExplosionPower = 0;
    float ExplosionSize = 0;
    std::vector<platform::Ref<RockHoming>> rockChunks;

    void Detonate();
    void OnAwake() override;
};

// One ore chunk: rests, is flung out, lies still, then floats to the miner and is collected.
class RockHoming : public platform::Component {
    VELM_OBJECT(RockHoming, platform::Component)

  public:
    enum class State : std::int32_t { Idle = 0, Exploded = 1, FloatingToPlayer = 2 };

    static constexpr float FLOAT_TO_PLAYER_DELAY = 3.0f;
    static constexpr float FLOAT_TO_PLAYER_SPEED = 30.0f;
    static constexpr float COLLECT_DISTANCE_SQR = 0.25f;
    static constexpr const char* NO_COLLISION_LAYER = "NoCollision";
    static constexpr const char* LOG_TAG = "[RockHoming] ";

    RockType rockType = RockType::Stone;
    platform::Ref<platform::Rigidbody> _rigidbody;
    platform::Ref<platform::Collider> _collider;
    State _state = State::Idle;
    float _timeOfExplosion = 0;

    void Explode(float force, float radius);

    void OnAwake() override;
    void OnUpdate() override;

  private:
    void SettleAsStone();
    void FloatToPlayer();
    void Collect();

    // Each missing collaborator is reported once, not every frame.
    bool _reportedNoLayer = false;
    bool _reportedNoHomingPoint = false;
};

// A loose chunk that is flung out but never homes.
class RockChunk : public platform::Component {
    VELM_OBJECT(RockChunk, platform::Component)

  public:
    platform::Ref<platform::Rigidbody> _rigidbody;
    platform::Ref<platform::Collider> _collider;

    void Explode(float force, float radius);
    void OnAwake() override;
};

// The pooled ore icon that rises from the miner when a chunk is collected.
class RockCollectedPopup : public platform::Component, public PrefabPool::IPoolCallbacks {
    VELM_OBJECT(RockCollectedPopup, platform::Component)

  public:
    static constexpr const char* LOG_TAG = "[RockCollectedPopup] ";
    static constexpr float RISE_SPEED = 300;

    platform::Ref<platform::Text> _txtPopup;
    platform::Sprite _myNewImage;
    platform::Ref<platform::Image> _myImage;
    platform::Ref<PrefabPool> _pool;

    void OnInstantiated(PrefabPool& pool) override;
    void OnDrawnFromPool() override {}
    void SetIcon(const platform::Sprite& img);
    // The end of the popup's animation hands it back.
    void Deleteme();

    void OnUpdate() override;
};

template <>
struct platform::EnumNames<RockHoming::State> {
    static constexpr const char* names[] = {"Idle", "Exploded", "FloatingToPlayer"};
};
