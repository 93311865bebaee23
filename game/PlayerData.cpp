#include "game/PlayerData.h"

std::optional<int> PlayerData::_pHighestCompletedStage() {
    return std::nullopt;
}
void PlayerData::_pHighestCompletedStage(std::optional<int>) {}
float PlayerData::_pMoney() {
    return DEFAULT_MONEY;
}
void PlayerData::_pMoney(float) {}
float PlayerData::_pPower() {
    return DEFAULT_POWER;
}
void PlayerData::_pPower(float) {}
