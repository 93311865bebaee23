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
};
