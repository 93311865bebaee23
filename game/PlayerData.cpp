#include "game/PlayerData.h"

#include <stdexcept>
#include <string>

#include "framework/savedata/SaveDataFacade.h"
#include "game/Currency.h"
#include "game/Upgrades.h"
#include "platform/core/Log.h"

using VelmEngine::SaveData::SaveDataFacade;

std::optional<int> PlayerData::_pHighestCompletedStage() {
    if (!SaveDataFacade::HasKey(PPK_STAGE)) return std::nullopt;
    return SaveDataFacade::GetInt(PPK_STAGE, 0);
}

void PlayerData::_pHighestCompletedStage(std::optional<int> value) {
    if (!value)
        throw std::logic_error(std::string(LOG_TAG) + "The highest completed stage cannot be cleared");
    SaveDataFacade::SetInt(PPK_STAGE, *value);
}

float PlayerData::_pMoney() {
    float fallback = DEFAULT_MONEY;
    if (CurrencyController* currency = CurrencyController::instance.get()) {
        fallback = static_cast<float>(currency->_defaultMoney);
    } else {
        // The default belongs to the currency component; without it the documented one serves.
        platform::Log::Error(LOG_TAG,
                             "No CurrencyController instance: reading \"Money\" with the default 3000");
    }
    return SaveDataFacade::GetFloat(PPK_MONEY, fallback);
}

void PlayerData::_pMoney(float value) {
    SaveDataFacade::SetFloat(PPK_MONEY, value);
}

float PlayerData::_pPower() {
    float fallback = DEFAULT_POWER;
    if (UpgradeBaseController* upgrades = UpgradeBaseController::instance.get()) {
        fallback = upgrades->_defaultPowerLevel;
    } else {
        platform::Log::Error(LOG_TAG,
                             "No UpgradeBaseController instance: reading \"Power\" with the default 1");
    }
    return SaveDataFacade::GetFloat(PPK_POWER, fallback);
}

void PlayerData::_pPower(float value) {
    SaveDataFacade::SetFloat(PPK_POWER, value);
}
