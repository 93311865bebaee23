#include "game/Hud.h"

#include "game/Currency.h"

void UIController::Reflect(platform::TypeBuilder<UIController>& type) {
    type.Field("Item", &UIController::Item)
        .Field("UICam", &UIController::UICam)
        .Field("Panel_Upgrades", &UIController::Panel_Upgrades)
        .Field("Panel_Rewards", &UIController::Panel_Rewards)
        .Field("DistUpgradeAreaTrigger", &UIController::DistUpgradeAreaTrigger)
        .Field("CurrencyGainedPopupPool", &UIController::CurrencyGainedPopupPool)
        .Field("CurrencyGainedPopup_SpawnPoint", &UIController::CurrencyGainedPopup_SpawnPoint)
        .Field("RockCollectedPopupPool", &UIController::RockCollectedPopupPool)
        .Field("TargetCanvas", &UIController::TargetCanvas)
        .Field("_coinExplosionManager", &UIController::_coinExplosionManager)
        .Field("_txt_Current_Silver", &UIController::_txt_Current_Silver)
        .Field("_txt_Upgrade_Cost", &UIController::_txt_Upgrade_Cost)
        .Field("_txt_Upgrade_Level", &UIController::_txt_Upgrade_Level)
        .Field("_txt_Upgrade_CurrentDamage", &UIController::_txt_Upgrade_CurrentDamage)
        .Field("_txt_Upgrade_DamageIncrease", &UIController::_txt_Upgrade_DamageIncrease)
        .Field("_nextPickSlider", &UIController::_nextPickSlider)
        .Field("_minSlider", &UIController::_minSlider)
        .Field("_maxSlider", &UIController::_maxSlider)
        .Field("_txt_TimeRemaining", &UIController::_txt_TimeRemaining)
        .Field("_boostSlider", &UIController::_boostSlider)
        .Field("_boostAnimator", &UIController::_boostAnimator)
        .Field("_txt_Current_Gold", &UIController::_txt_Current_Gold)
        .Field("_txt_Current_Topaz", &UIController::_txt_Current_Topaz)
        .Field("_txt_Current_Ruby", &UIController::_txt_Current_Ruby)
        .Field("_txt_Current_Emerald", &UIController::_txt_Current_Emerald)
        .Field("_txt_Current_Tnt", &UIController::_txt_Current_Tnt)
        .Field("_txt_Current_Coins", &UIController::_txt_Current_Coins)
        .Field("_levelCompletePanel", &UIController::_levelCompletePanel)
        .Field("_distUpgradeAreaTriggerSqr", &UIController::_distUpgradeAreaTriggerSqr)
        .Method("OnThrowTntClicked", &UIController::OnThrowTntClicked)
        .Method("LevelCompleteContinueClicked", &UIController::LevelCompleteContinueClicked);
}

VELM_DEFINE_TYPE(UIController, "UIController")

void UIController::SetNumHeldRocks(RockType, int) {}

void UIController::UpdateHeldRocksDisplayVisibility(RockType) {}

void UIController::SetCurrentTnt(int) {}

void UIController::SetCurrentCoinValue(float) {}

void UIController::CreateCoinCounter(float) {}

void UIController::CreateRockCollectedPopup(const platform::Sprite&) {}

void UIController::CreateCoinExplosion(int) {}

void UIController::IncrementSlider() {}

void UIController::SetBoostVisuals(float, float, bool) {}

void UIController::SetUpgradePanelValues(float, float, float, float) {}

void UIController::ShowRewardPanel() {}

void UIController::HideRewardPanel() {}

void UIController::ShowLevelCompletePanel() {}

void UIController::LevelCompleteContinueClicked() {}

void UIController::OnThrowTntClicked() {}

void UIController::OnAwake() {}

void UIController::OnUpdate() {}
