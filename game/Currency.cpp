#include "game/Currency.h"

void CurrencyController::Reflect(platform::TypeBuilder<CurrencyController>& type) {
    type.Field("_tnt_UI_Animator", &CurrencyController::_tnt_UI_Animator)
        .Field("_defaultMoney", &CurrencyController::_defaultMoney)
        .Field("SpawnSilver", &CurrencyController::SpawnSilver)
        .Field("SpawnGold", &CurrencyController::SpawnGold)
        .Field("SpawnTopaz", &CurrencyController::SpawnTopaz)
        .Field("SpawnRuby", &CurrencyController::SpawnRuby)
        .Field("SpawnEmerald", &CurrencyController::SpawnEmerald)
        .Field("_tntCarried", &CurrencyController::_tntCarried)
        .Field("_oreToBurnUIFloaterPrefab", &CurrencyController::_oreToBurnUIFloaterPrefab)
        .Field("timeOfLastRockDeposit", &CurrencyController::timeOfLastRockDeposit)
        .Method("PurchaseNewUpgrade", &CurrencyController::PurchaseNewUpgrade);
}

VELM_DEFINE_TYPE(CurrencyController, "CurrencyController")

void CurrencyController::AddToCarriedRocks(RockType) {}

int CurrencyController::GetNumCarriedRocks(RockType) const {
    return {};
}

void CurrencyController::UpdateDepositRocks() {}

void CurrencyController::DepositRock(RockType) {}

void CurrencyController::IncrementCurrentMoney(float) {}

void CurrencyController::DecrementCurrentMoney(float) {}

void CurrencyController::IncrementTnt() {}

void CurrencyController::DecrementTnt() {}

void CurrencyController::PurchaseNewUpgrade() {}

void CurrencyController::OnCarriedRocksChanged(RockType) {}

void CurrencyController::OnMoneyChanged() {}

void CurrencyController::OnTnTChanged() {}

void CurrencyController::OnAwake() {}

void CurrencyController::OnStart() {}

void OreToBurnUIElementController::Reflect(platform::TypeBuilder<OreToBurnUIElementController>& type) {
    type.Field("delay", &OreToBurnUIElementController::delay)
        .Field("iconImage", &OreToBurnUIElementController::iconImage)
        .Field("spawnTime", &OreToBurnUIElementController::spawnTime)
        .Field("pool", &OreToBurnUIElementController::pool)
        .Field("rockData", &OreToBurnUIElementController::rockData);
}

VELM_DEFINE_TYPE(OreToBurnUIElementController, "OreToBurnUIElementController")

void OreToBurnUIElementController::SetRock(RockType) {}

void OreToBurnUIElementController::OnInstantiated(PrefabPool&) {}

void OreToBurnUIElementController::OnDrawnFromPool() {}

void OreToBurnUIElementController::OnUpdate() {}

void CoinPopup::Reflect(platform::TypeBuilder<CoinPopup>& type) {
    type.Field("_txtPopup", &CoinPopup::_txtPopup)
        .Field("_pool", &CoinPopup::_pool)
        .Method("Deleteme", &CoinPopup::Deleteme);
}

VELM_DEFINE_TYPE(CoinPopup, "CoinPopup")

void CoinPopup::SetMyValue(const std::string&) {}

void CoinPopup::Deleteme() {}

void CoinPopup::OnInstantiated(PrefabPool&) {}

void CoinPopup::OnDrawnFromPool() {}

void CoinPopup::OnUpdate() {}

void CoinUIParticle::Reflect(platform::TypeBuilder<CoinUIParticle>& type) {
    type.Field("_target", &CoinUIParticle::_target)
        .Field("_speed", &CoinUIParticle::_speed)
        .Field("_spawnOffset", &CoinUIParticle::_spawnOffset)
        .Field("_atOffset", &CoinUIParticle::_atOffset)
        .Field("_randomoffset", &CoinUIParticle::_randomoffset)
        .Field("_pool", &CoinUIParticle::_pool);
}

VELM_DEFINE_TYPE(CoinUIParticle, "CoinUIParticle")

void CoinUIParticle::OnInstantiated(PrefabPool&) {}

void CoinUIParticle::OnDrawnFromPool() {}

void CoinUIParticle::OnUpdate() {}

void CoinExplosionController::Reflect(platform::TypeBuilder<CoinExplosionController>& type) {
    type.Field("_targetObj", &CoinExplosionController::_targetObj)
        .Field("_spawnPosition", &CoinExplosionController::_spawnPosition)
        .Field("can", &CoinExplosionController::can)
        .Field("_spawnNum", &CoinExplosionController::_spawnNum)
        .Field("_pool", &CoinExplosionController::_pool);
}

VELM_DEFINE_TYPE(CoinExplosionController, "CoinExplosionController")

void CoinExplosionController::CreateCoins(int) {}

void CoinExplosionController::OnAwake() {}

void CoinExplosionController::OnCoinCreated(platform::SceneObject&, PrefabPool&) {}
