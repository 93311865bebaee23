#pragma once
// The price of a purchase button: an amount of soft or hard currency, a store product, or a
// rewarded video, and the helper that dresses the button for it.

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "platform/ui/Image.h"
#include "platform/ui/Sprite.h"
#include "platform/ui/Text.h"

namespace VelmEngine {

struct PurchaseCost {
    static constexpr const char* LOG_TAG = "[PurchaseCost] ";

    enum class EType : std::int32_t {
        NULL_ = 0,
        SOFT_CURRENCY = 1,
        HARD_CURRENCY = 2,
        REAL_CURRENCY = 3,
        REWARD_VIDEO_AD = 4
    };

    EType _type = EType::NULL_;
    std::int32_t _hardSoftCurrencyAmount = 0;
    std::string _realCurrencyPurchaseId;
    std::string _rewardAdPlacementId;

    static const PurchaseCost NULL_;

    EType _pType() const { return _type; }
    void _pType(EType value) { _type = value; }
    std::int32_t _pHardSoftCurrencyAmount() const { return _hardSoftCurrencyAmount; }
    void _pHardSoftCurrencyAmount(std::int32_t value) { _hardSoftCurrencyAmount = value; }
    const std::string& _pRealCurrencyPurchaseId() const { return _realCurrencyPurchaseId; }
    void _pRealCurrencyPurchaseId(std::string value) { _realCurrencyPurchaseId = std::move(value); }
    const std::string& _pRewardAdPlacementId() const { return _rewardAdPlacementId; }
    void _pRewardAdPlacementId(std::string value) { _rewardAdPlacementId = std::move(value); }

    // "NULL", "SOFT:50", "HARD:50", "REAL:<product id>", "RVAD:<placement id>"; throws
    // std::logic_error "Unhandled type: <type>" for a value outside the enumeration.
    std::string ToString() const;

    // Shows the cost's sprites on the images (a missing entry shows none and hides its image)
    // and its price on the label.
    static void SetupPurchaseButtonHelper(const std::vector<platform::Image*>& buttonImages,
                                          const std::map<EType, std::vector<platform::Sprite>>& buttonSprites,
                                          platform::Text* costText, const PurchaseCost& cost,
                                          const std::string& rvAdText);
};

// The enumerator's name ("NULL" for NULL_), or its number when it has none.
std::string ToString(PurchaseCost::EType type);

}  // namespace VelmEngine
