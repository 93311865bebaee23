#pragma once
// The miner: drag steering, rock targeting, swings, forge deposits and TNT throws, with the
// rock detector around it, the swing's hit-frame relay and the pickaxe's contact volume.

#include <vector>

#include "platform/animation/Animator.h"
#include "platform/core/Ref.h"
#include "platform/core/Reflection.h"
#include "platform/core/StaticRef.h"
#include "platform/math/Vector2.h"
#include "platform/math/Vector3.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/scene/Component.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/Transform.h"

class RockMaster;
class RockDetector;

class PlayerController : public platform::Component {
    VELM_OBJECT(PlayerController, platform::Component)

  public:
    static constexpr const char* LOG_TAG = "[PlayerController] ";
    static constexpr float DRAG_DISTANCE_THRESHOLD_PERCENT_SCREEN_WIDTH = 0.025f;
    static constexpr float DISTANCE_FROM_FORGERY_TO_DEPOSIT_GEMS = 10.0f;
    static constexpr int TARGET_FRAME_RATE = 300;
    // Where a thrown charge appears and how it is thrown, in the miner's own frame.
    static constexpr float TNT_SPAWN_HEIGHT = 1.5f;
    static constexpr float TNT_SPAWN_FORWARD = 0.3f;
    static constexpr float TNT_THROW_UP = 10.0f;
    static constexpr float TNT_THROW_FORWARD = 5.0f;
    static constexpr float TNT_THROW_JITTER_MIN = 0.8f;
    static constexpr float TNT_THROW_JITTER_MAX = 1.2f;
    static const int ANIMATOR_ID_Speed;
    static const int ANIMATOR_ID_Attack;
    static const int ANIMATOR_ID_SuperAttack;

    static PlayerController* _pInstance();
    static void _pInstance(PlayerController* value);

    // Configuration.
    platform::Ref<platform::SceneObject> _upgradeArea;
    platform::Vector2 _touchCurrentPos;
    platform::Vector2 _touchStartPos;
    float speed = 0;
    platform::Ref<platform::Animator> AnimController;
    platform::Ref<platform::SceneObject> _movementIndicator;
    platform::Ref<platform::Transform> _homingPoint;
    float _turnSpeed = 10;
    platform::Ref<RockDetector> _rockDetector;

    // Run-time state.
    platform::Ref<RockMaster> _targetRock;
    platform::Ref<platform::Rigidbody> _rigidbody;
    bool _isDragging = false;
    platform::Vector3 _dragDirection;
    float _dragAngle = 0;
    bool _canAttackTargetRock = false;
    float _screenDragDistanceThresholdSqr = 0;
    float _targetAngle = 0;

    bool _pInputLocked() const { return _inputLocked; }
    void _pInputLocked(bool value) { _inputLocked = value; }
    platform::Transform* _pHomingPoint() const { return _homingPoint.get(); }

    // The normal swing's hit frame.
    void OnPickaxeSwing();
    // A pickaxe contact with a rock (deals boost damage during the big hit).
    void OnPickaxeCollideWithRock(RockMaster* rock);
    // Throws one volley of `count` charges spread over `spread` sideways, paid by one carried charge.
    void ThrowTnt(int count, float spread);

    void OnAwake() override;
    void OnUpdate() override;
    void OnFixedUpdate() override;
    void OnDestroyed() override;

  private:
    void UpdateInput();
    void UpdateDeposit();
    void UpdateTargetRock();
    void UpdateAttackAndHeading();
    void UpdateAnimator();
    void Turn();
    static bool IsBoosting();
    void SetMovementIndicatorVisible(bool visible);

    bool _inputLocked = false;
    // Each missing collaborator is reported once, not every frame.
    bool _reportedNoRigidbody = false;
    bool _reportedNoCurrency = false;
    static inline platform::StaticRef<PlayerController> _instance;
};

// The trigger volume around the miner listing the rocks in reach, in the order they entered.
class RockDetector : public platform::Component {
    VELM_OBJECT(RockDetector, platform::Component)

  public:
    const std::vector<platform::Ref<RockMaster>>& _rocks() const { return _rockList; }
    bool Contains(const RockMaster* rock) const;

    void AddRock(RockMaster* rock);
    void RemoveRock(RockMaster* rock);
    void Rock_OnDestroyed(RockMaster* rock);

    void OnTriggerEnter(platform::Collider& other) override;
    void OnTriggerExit(platform::Collider& other) override;
    void OnDestroyed() override;

  private:
    // Rocks destroyed without breaking (a level unloaded) leave no exit behind; drop them.
    void ForgetDeadRocks();

    std::vector<platform::Ref<RockMaster>> _rockList;
};

// On the miner's animated model: the swing animation's "attack" event.
class InformPlayerOfAttack : public platform::Component {
    VELM_OBJECT(InformPlayerOfAttack, platform::Component)

  public:
    static constexpr const char* LOG_TAG = "[InformPlayerOfAttack] ";

    platform::Ref<PlayerController> _playerController;

    void attack();
    void OnAwake() override;
};

// On the pickaxe: reports rocks its trigger touches.
class Pickaxecollider : public platform::Component {
    VELM_OBJECT(Pickaxecollider, platform::Component)

  public:
    void OnTriggerEnter(platform::Collider& other) override;
};
