#include "game/Player.h"

#include "game/Rocks.h"

void PlayerController::Reflect(platform::TypeBuilder<PlayerController>& type) {
    type.Field("_upgradeArea", &PlayerController::_upgradeArea)
        .Field("_touchCurrentPos", &PlayerController::_touchCurrentPos)
        .Field("_touchStartPos", &PlayerController::_touchStartPos)
        .Field("speed", &PlayerController::speed)
        .Field("AnimController", &PlayerController::AnimController)
        .Field("_movementIndicator", &PlayerController::_movementIndicator)
        .Field("_homingPoint", &PlayerController::_homingPoint)
        .Field("_turnSpeed", &PlayerController::_turnSpeed)
        .Field("_rockDetector", &PlayerController::_rockDetector)
        .Field("_targetRock", &PlayerController::_targetRock)
        .Field("_rigidbody", &PlayerController::_rigidbody)
        .Field("_isDragging", &PlayerController::_isDragging)
        .Field("_dragDirection", &PlayerController::_dragDirection)
        .Field("_dragAngle", &PlayerController::_dragAngle)
        .Field("_canAttackTargetRock", &PlayerController::_canAttackTargetRock)
        .Field("_screenDragDistanceThresholdSqr", &PlayerController::_screenDragDistanceThresholdSqr)
        .Field("_targetAngle", &PlayerController::_targetAngle);
}

VELM_DEFINE_TYPE(PlayerController, "PlayerController")

PlayerController* PlayerController::_pInstance() {
    return _instance.get();
}

void PlayerController::_pInstance(PlayerController* value) {
    _instance = platform::Ref<PlayerController>(value);
}

void PlayerController::OnPickaxeSwing() {}

void PlayerController::OnPickaxeCollideWithRock(RockMaster*) {}

void PlayerController::ThrowTnt(int, float) {}

void PlayerController::OnAwake() {}

void PlayerController::OnUpdate() {}

void PlayerController::OnFixedUpdate() {}

void PlayerController::OnDestroyed() {}

void PlayerController::UpdateInput() {}

void PlayerController::UpdateTargetRock() {}

void PlayerController::UpdateAttackAndHeading() {}

void PlayerController::UpdateAnimator() {}

void RockDetector::Reflect(platform::TypeBuilder<RockDetector>&) {}

VELM_DEFINE_TYPE(RockDetector, "RockDetector")

bool RockDetector::Contains(const RockMaster*) const {
    return {};
}

void RockDetector::AddRock(RockMaster*) {}

void RockDetector::RemoveRock(RockMaster*) {}

void RockDetector::Rock_OnDestroyed(RockMaster*) {}

void RockDetector::OnTriggerEnter(platform::Collider&) {}

void RockDetector::OnTriggerExit(platform::Collider&) {}

void InformPlayerOfAttack::Reflect(platform::TypeBuilder<InformPlayerOfAttack>& type) {
    type.Field("_playerController", &InformPlayerOfAttack::_playerController)
        .Method("attack", &InformPlayerOfAttack::attack);
}

VELM_DEFINE_TYPE(InformPlayerOfAttack, "InformPlayerOfAttack")

void InformPlayerOfAttack::attack() {}

void InformPlayerOfAttack::OnAwake() {}

void Pickaxecollider::Reflect(platform::TypeBuilder<Pickaxecollider>&) {}

VELM_DEFINE_TYPE(Pickaxecollider, "Pickaxecollider")

void Pickaxecollider::OnTriggerEnter(platform::Collider&) {}
