#include "game/PlayerData.h"

#include <cmath>
#include <stdexcept>
#include <string>

#include "framework/savedata/SaveDataFacade.h"
#include "game/Currency.h"
#include "game/Upgrades.h"
#include "platform/core/Log.h"
#include "platform/text/ValueText.h"

using VelmEngine::SaveData::SaveDataFacade;

namespace {

// A damaged save (or one from elsewhere) must not lock the game for good: the default is played
// instead, and written back so the error is told once.
float ReplaceDamaged(const char* key, float saved, float fallback) {
    platform::Log::Error(PlayerData::LOG_TAG,
                         std::string("The saved \"") + key + "\" " + platform::ToText(saved) +
                             " cannot be played: replaced by the default " + platform::ToText(fallback));
    SaveDataFacade::SetFloat(key, fallback);
    return fallback;
}

// `found`, or null; when null, the error is logged unless `reported` says it was already.
template <class T>
T* ReportIfMissing(T* found, bool* reported, const char* error) {
    if (found != nullptr || (reported != nullptr && *reported)) return found;
    if (reported != nullptr) *reported = true;
    platform::Log::Error(PlayerData::LOG_TAG, error);
    return nullptr;
}

}  // namespace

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
    return ReadMoney(nullptr);
}

float PlayerData::MoneyReportedOnce(bool& reported) {
    return ReadMoney(&reported);
}

float PlayerData::ReadMoney(bool* reported) {
    float fallback = DEFAULT_MONEY;
    // The default belongs to the currency component; without it the documented one serves.
    if (const CurrencyController* currency =
            ReportIfMissing(CurrencyController::instance.get(), reported,
                            "No CurrencyController instance: reading \"Money\" with the default 3000"))
        fallback = static_cast<float>(currency->_defaultMoney);
    const float money = SaveDataFacade::GetFloat(PPK_MONEY, fallback);
    // Endless money buys every level at once; NaN money buys nothing again.
    if (!std::isfinite(money)) return ReplaceDamaged(PPK_MONEY, money, fallback);
    return money;
}

void PlayerData::_pMoney(float value) {
    SaveDataFacade::SetFloat(PPK_MONEY, value);
}

float PlayerData::_pPower() {
    return ReadPower(nullptr);
}

float PlayerData::PowerReportedOnce(bool& reported) {
    return ReadPower(&reported);
}

float PlayerData::ReadPower(bool* reported) {
    float fallback = DEFAULT_POWER;
    if (const UpgradeBaseController* upgrades =
            ReportIfMissing(UpgradeBaseController::instance.get(), reported,
                            "No UpgradeBaseController instance: reading \"Power\" with the default 1"))
        fallback = upgrades->_defaultPowerLevel;
    const float power = SaveDataFacade::GetFloat(PPK_POWER, fallback);
    // Below the first level a hit does no damage and the price is zero or less.
    if (!std::isfinite(power) || power < 1) return ReplaceDamaged(PPK_POWER, power, fallback);
    return power;
}

void PlayerData::_pPower(float value) {
    SaveDataFacade::SetFloat(PPK_POWER, value);
}
