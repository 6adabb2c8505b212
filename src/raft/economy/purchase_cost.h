#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/canvas/image.h"
#include "engine/canvas/text.h"

namespace VeltoEngine {

/// The price of something that can be bought: an amount of a currency, a store product or a rewarded video.
class PurchaseCost {
public:
    static constexpr const char* LOG_TAG = "[PurchaseCost] ";

    enum class EType { NULL_, SOFT_CURRENCY, HARD_CURRENCY, REAL_CURRENCY, REWARD_VIDEO_AD };
    BOOST_DESCRIBE_NESTED_ENUM(EType, NULL_, SOFT_CURRENCY, HARD_CURRENCY, REAL_CURRENCY, REWARD_VIDEO_AD)

    using SpritesByType = std::map<EType, std::vector<engine::Ref<engine::Texture>>>;

    static const PurchaseCost NULL_;

    /// Gives each image its sprite for that type of cost, hiding those that get none, and writes the price.
    static void SetupPurchaseButtonHelper(const std::vector<engine::Ref<engine::Image>>& buttonImages,
                                          const SpritesByType& buttonSprites, engine::Ref<engine::Text> costText,
                                          const PurchaseCost& cost, const std::string& rvAdText);

    EType _pType() const { return _type; }
    void _pType(EType value) { _type = value; }
    int _pHardSoftCurrencyAmount() const { return _hardSoftCurrencyAmount; }
    void _pHardSoftCurrencyAmount(int value) { _hardSoftCurrencyAmount = value; }
    const std::string& _pRealCurrencyPurchaseId() const { return _realCurrencyPurchaseId; }
    void _pRealCurrencyPurchaseId(std::string value) { _realCurrencyPurchaseId = std::move(value); }
    const std::string& _pRewardAdPlacementId() const { return _rewardAdPlacementId; }
    void _pRewardAdPlacementId(std::string value) { _rewardAdPlacementId = std::move(value); }

    /// Such as "SOFT:150". Throws for a type that has no name.
    std::string ToString() const;

private:
    std::string ButtonText(const std::string& rvAdText) const;

    EType _type = EType::NULL_;
    int _hardSoftCurrencyAmount = 0;
    std::string _realCurrencyPurchaseId;
    std::string _rewardAdPlacementId;

    BOOST_DESCRIBE_CLASS(PurchaseCost, (), (), (),
                         (_type, _hardSoftCurrencyAmount, _realCurrencyPurchaseId, _rewardAdPlacementId))
};

}  // namespace VeltoEngine
