/*
 * Turns a purchase cost into text and dresses a button to match it. The cost's type drives
 * everything: it picks the prefix and field in the member ToString, and the sprite list and label
 * in SetupPurchaseButtonHelper. The free ToString names the type itself and supplies the wording
 * for the error messages of the other two.
 */
#include "framework/util/PurchaseCost.h"

#include <stdexcept>

#include "platform/core/Log.h"

namespace VelmEngine {

// Built from the member defaults, so it has type NULL_, amount 0 and empty ids.
const PurchaseCost PurchaseCost::NULL_{};

std::string ToString(PurchaseCost::EType type) {
    switch (type) {
        case PurchaseCost::EType::NULL_:
            return "NULL";
        case PurchaseCost::EType::SOFT_CURRENCY:
            return "SOFT_CURRENCY";
        case PurchaseCost::EType::HARD_CURRENCY:
            return "HARD_CURRENCY";
        case PurchaseCost::EType::REAL_CURRENCY:
            return "REAL_CURRENCY";
        case PurchaseCost::EType::REWARD_VIDEO_AD:
            return "REWARD_VIDEO_AD";
    }
    // Reached by a value cast from outside the enumeration, so 7 gives "7".
    return std::to_string(static_cast<std::int32_t>(type));
}

std::string PurchaseCost::ToString() const {
    switch (_type) {
        case EType::NULL_:
            return "NULL";
        case EType::SOFT_CURRENCY:
            return "SOFT:" + std::to_string(_hardSoftCurrencyAmount);
        case EType::HARD_CURRENCY:
            return "HARD:" + std::to_string(_hardSoftCurrencyAmount);
        case EType::REAL_CURRENCY:
            return "REAL:" + _realCurrencyPurchaseId;
        case EType::REWARD_VIDEO_AD:
            return "RVAD:" + _rewardAdPlacementId;
    }
    // The qualified name is needed because the member ToString hides the free function here.
    throw std::logic_error("Unhandled type: " + VelmEngine::ToString(_type));
}

void PurchaseCost::SetupPurchaseButtonHelper(
    const std::vector<platform::Image*>& buttonImages,
    const std::map<EType, std::vector<platform::Sprite>>& buttonSprites, platform::Text* costText,
    const PurchaseCost& cost, const std::string& rvAdText) {
    if (!buttonImages.empty()) {
        // One list of sprites serves the whole button, and image i takes sprite i from it. A type
        // without a list leaves each image without a sprite.
        auto registered = buttonSprites.find(cost._type);
        for (std::size_t i = 0; i < buttonImages.size(); ++i) {
            platform::Image* image = buttonImages[i];
            // A null image is passed over but still uses up its index, so later images keep their
            // own sprites.
            if (image == nullptr) continue;
            platform::Sprite sprite;
            if (registered != buttonSprites.end() && i < registered->second.size())
                sprite = registered->second[i];
            // Both properties are set on each pass, so a reused button drops its old sprite and a
            // hidden image shows again once it has one.
            image->sprite(sprite);
            image->enabled(!sprite.IsNone());
        }
    }
    std::string label;
    switch (cost._type) {
        case EType::SOFT_CURRENCY:
        case EType::HARD_CURRENCY:
            label = std::to_string(cost._hardSoftCurrencyAmount);
            break;
        case EType::REAL_CURRENCY:
            label = "$2.99";
            break;
        case EType::REWARD_VIDEO_AD:
            label = rvAdText;
            break;
        // NULL_ lands here too: the error is logged and the label stays empty, which clears text
        // left from an earlier cost.
        default:
            platform::Log::Error(LOG_TAG, "SetupPurchaseButtonHelper: Unexpected cost type: " +
                                              VelmEngine::ToString(cost._type));
            break;
    }
    // The label is optional; a null one leaves just the images updated.
    if (costText != nullptr) costText->text(label);
}

}  // namespace VelmEngine
