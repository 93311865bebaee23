#pragma once
// The three saved player values, read from and written to the save-data store on every use.

#include <optional>

class PlayerData {
  public:
    static constexpr const char* LOG_TAG = "[PlayerData] ";
    static constexpr const char* PPK_STAGE = "HighestCompletedStage";
    static constexpr const char* PPK_MONEY = "Money";
    static constexpr const char* PPK_POWER = "Power";
    // Used when the component that gives the default is gone.
    static constexpr float DEFAULT_MONEY = 3000;
    static constexpr float DEFAULT_POWER = 1;

    static std::optional<int> _pHighestCompletedStage();
    // The value must be present (std::logic_error otherwise).
    static void _pHighestCompletedStage(std::optional<int> value);
    // A saved money that is not finite, or a saved power that is not finite or below 1, reads
    // as the default (written back, with an error).
    static float _pMoney();
    static void _pMoney(float value);
    static float _pPower();
    static void _pPower(float value);

    // The same reads for a caller that runs every frame: a missing controller is reported only
    // the first time `reported` (the caller's own flag) sees it; the read takes the default as
    // always.
    static float MoneyReportedOnce(bool& reported);
    static float PowerReportedOnce(bool& reported);

  private:
    // A missing controller is reported unless `reported` says it was already.
    static float ReadMoney(bool* reported);
    static float ReadPower(bool* reported);
};
