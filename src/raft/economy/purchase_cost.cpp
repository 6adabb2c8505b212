/*
 * Turns a price into text for logs and for buttons, and dresses a purchase button to match it. The
 * type decides which of the other fields is read; the rest are ignored.
 */
#include "raft/economy/purchase_cost.h"

#include <stdexcept>

#include "engine/core/log.h"
#include "engine/reflection/enum_text.h"
#include "engine/render/assets/texture.h"

namespace VeltoEngine {

// Defined here because a class is still incomplete inside its own body and cannot hold an object
// of itself there.
const PurchaseCost PurchaseCost::NULL_;

std::string PurchaseCost::ToString() const {
    switch (_type) {
        case EType::NULL_: return "NULL";
        case EType::SOFT_CURRENCY: return "SOFT:" + std::to_string(_hardSoftCurrencyAmount);
        case EType::HARD_CURRENCY: return "HARD:" + std::to_string(_hardSoftCurrencyAmount);
        case EType::REAL_CURRENCY: return "REAL:" + _realCurrencyPurchaseId;
        case EType::REWARD_VIDEO_AD: return "RVAD:" + _rewardAdPlacementId;
    }
    // Reached only by a value outside the enum, such as a bad cast, since each named type returns
    // above.
    throw std::invalid_argument("Unhandled type: " + engine::ToText(_type));
}

std::string PurchaseCost::ButtonText(const std::string& rvAdText) const {
    switch (_type) {
        case EType::SOFT_CURRENCY:
        case EType::HARD_CURRENCY: return std::to_string(_hardSoftCurrencyAmount);
        case EType::REAL_CURRENCY: return "$2.99";
        case EType::REWARD_VIDEO_AD: return rvAdText;
        // NULL_ lands here too: a cost that was not set is logged and gives a blank label instead
        // of throwing as ToString does.
        default:
            engine::LogError("{}SetupPurchaseButtonHelper: Unexpected cost type: {}", LOG_TAG, engine::ToText(_type));
            return "";
    }
}

void PurchaseCost::SetupPurchaseButtonHelper(const std::vector<engine::Ref<engine::Image>>& buttonImages,
                                             const SpritesByType& buttonSprites, engine::Ref<engine::Text> costText,
                                             const PurchaseCost& cost, const std::string& rvAdText) {
    std::vector<engine::Ref<engine::Texture>> sprites;
    if (const auto found = buttonSprites.find(cost._type); found != buttonSprites.end()) sprites = found->second;
    // Evens out the two lists so that sprites[i] exists for each image. With three images and one
    // sprite, the last two get an empty reference and are disabled below; a type with no entry
    // hides all three. Surplus sprites are dropped.
    sprites.resize(buttonImages.size());
    for (std::size_t i = 0; i < buttonImages.size(); ++i) {
        if (!buttonImages[i]) continue;
        buttonImages[i]->SetSprite(sprites[i]);
        buttonImages[i]->SetEnabled(static_cast<bool>(sprites[i]));
    }
    if (costText) costText->SetText(cost.ButtonText(rvAdText));
}

}  // namespace VeltoEngine
