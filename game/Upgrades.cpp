#include "game/Upgrades.h"

#include "game/Effects.h"

void UpgradeBaseController::Reflect(platform::TypeBuilder<UpgradeBaseController>& type) {
    type.Field("_playerBaseDamage", &UpgradeBaseController::_playerBaseDamage)
        .Field("_playerDamageIncrementPerLevel", &UpgradeBaseController::_playerDamageIncrementPerLevel)
        .Field("_defaultPowerLevel", &UpgradeBaseController::_defaultPowerLevel)
        .Field("_baseCost", &UpgradeBaseController::_baseCost)
        .Field("_costIncrementPerLevel", &UpgradeBaseController::_costIncrementPerLevel)
        .Field("_currentcost", &UpgradeBaseController::_currentcost)
        .Field("_boostModifier", &UpgradeBaseController::_boostModifier)
        .Field("_boostTimer", &UpgradeBaseController::_boostTimer)
        .Field("_boostTimerRemaining", &UpgradeBaseController::_boostTimerRemaining)
        .Field("_isBoosting", &UpgradeBaseController::_isBoosting)
        .Field("_prevLevel", &UpgradeBaseController::_prevLevel)
        .Field("_activeAxe", &UpgradeBaseController::_activeAxe)
        .Field("_picks", &UpgradeBaseController::_picks);
}

VELM_DEFINE_TYPE(UpgradeBaseController, "UpgradeBaseController")

float UpgradeBaseController::_pCurrentPowerLevel() const {
    return {};
}

float UpgradeBaseController::GetPlayerCurrentDamage() const {
    return {};
}

float UpgradeBaseController::GetPlayerDamagePerLevel() const {
    return {};
}

float UpgradeBaseController::GetBoostDamage() const {
    return {};
}

void UpgradeBaseController::UpdateCurrentCost() {}

void UpgradeBaseController::IncrementPlayerLevel() {}

void UpgradeBaseController::StartBoost() {}

void UpgradeBaseController::RefreshPickVisuals() {}

void UpgradeBaseController::ClearVisuals() {}

void UpgradeBaseController::OnStart() {}

void UpgradeBaseController::OnUpdate() {}

void TnTSpawner::Reflect(platform::TypeBuilder<TnTSpawner>& type) {
    type.Field("_delayBetweenTnt", &TnTSpawner::_delayBetweenTnt)
        .Field("_poolTNT", &TnTSpawner::_poolTNT)
        .Field("_poolTNTPickup", &TnTSpawner::_poolTNTPickup)
        .Field("_poolBoostPickup", &TnTSpawner::_poolBoostPickup)
        .Field("lastSpawnPickupTime", &TnTSpawner::lastSpawnPickupTime);
}

VELM_DEFINE_TYPE(TnTSpawner, "TnTSpawner")

void TnTSpawner::AttemptToSpawnPickup(const platform::Vector3&) {}

TntController* TnTSpawner::GetThrowableTnt() {
    return {};
}

void TnTSpawner::OnAwake() {}

void TntController::Reflect(platform::TypeBuilder<TntController>& type) {
    type.Field("_attackCollider", &TntController::_attackCollider)
        .Field("_rigidbody", &TntController::_rigidbody)
        .Field("pool", &TntController::pool)
        .Field("initRadius", &TntController::initRadius)
        .Field("radiusExploded", &TntController::radiusExploded)
        .Field("spawnTime", &TntController::spawnTime);
}

VELM_DEFINE_TYPE(TntController, "TntController")

void TntController::Throw(const platform::Vector3&) {}

void TntController::Detonate() {}

void TntController::OnInstantiated(PrefabPool&) {}

void TntController::OnDrawnFromPool() {}

void TntController::OnUpdate() {}

void TntController::OnCollisionEnter(platform::Collision&) {}

void TntHoming::Reflect(platform::TypeBuilder<TntHoming>& type) {
    type.Field("Speed", &TntHoming::Speed)
        .Field("Delay", &TntHoming::Delay)
        .Field("isBoost", &TntHoming::isBoost)
        .Field("isTnt", &TntHoming::isTnt)
        .Field("rotateme", &TntHoming::rotateme)
        .Field("floatToPlayerDelayTimer", &TntHoming::floatToPlayerDelayTimer)
        .Field("floatToPlayerTimer", &TntHoming::floatToPlayerTimer)
        .Field("pool", &TntHoming::pool);
}

VELM_DEFINE_TYPE(TntHoming, "TntHoming")

void TntHoming::OnInstantiated(PrefabPool&) {}

void TntHoming::OnDrawnFromPool() {}

void TntHoming::OnUpdate() {}

void Rotateme::Reflect(platform::TypeBuilder<Rotateme>& type) {
    type.Field("SpinRight", &Rotateme::SpinRight).Field("SpinSpeed", &Rotateme::SpinSpeed);
}

VELM_DEFINE_TYPE(Rotateme, "Rotateme")

void Rotateme::OnUpdate() {}
