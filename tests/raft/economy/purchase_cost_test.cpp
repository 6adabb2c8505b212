/*
 * Checks how a cost reads as text, what it puts on a purchase button's label, and which of the
 * button's images stay visible. The cost's type decides which amount or id is used, and the
 * button's helper takes empty references for the parts a test leaves out.
 */
#include "raft/economy/purchase_cost.h"

#include "engine/render/assets/texture.h"
#include "support/test_engine.h"

namespace {

using VeltoEngine::PurchaseCost;
using EType = PurchaseCost::EType;

// Fills in every amount and id whatever the type, so a result drawn from the wrong one shows up.
PurchaseCost CostOf(EType type) {
    PurchaseCost cost;
    cost._pType(type);
    cost._pHardSoftCurrencyAmount(150);
    cost._pRealCurrencyPurchaseId("gems");
    cost._pRewardAdPlacementId("chest");
    return cost;
}

TEST(PurchaseCost, ReadsAsTextAndOnAButton) {
    test::TestEngine game;
    const auto label = game.Spawn("components: {Text: {text: old}}").GetComponent<engine::Text>();
    const struct {
        EType type;
        const char* text;
        const char* onButton;
    } cases[] = {{EType::SOFT_CURRENCY, "SOFT:150", "150"},
                 {EType::HARD_CURRENCY, "HARD:150", "150"},
                 {EType::REAL_CURRENCY, "REAL:gems", "$2.99"},
                 {EType::REWARD_VIDEO_AD, "RVAD:chest", "FREE"},
                 {EType::NULL_, "NULL", ""}};
    for (const auto& each : cases) {
        EXPECT_EQ(CostOf(each.type).ToString(), each.text);
        PurchaseCost::SetupPurchaseButtonHelper({}, {}, label, CostOf(each.type), "FREE");
        EXPECT_EQ(label->GetText(), each.onButton);
    }
    EXPECT_THAT(game.TakeErrors(),
                testing::ElementsAre("[PurchaseCost] SetupPurchaseButtonHelper: Unexpected cost type: NULL"));
    // 9 is no listed type, so it must throw, unlike NULL_, which has a text.
    EXPECT_THROW(CostOf(static_cast<EType>(9)).ToString(), std::invalid_argument);
}

TEST(PurchaseCost, HidesTheImagesThatGetNoSprite) {
    test::TestEngine game;
    const char* image = "components: {Image: {sprite: {icon: 'models/items#coin'}}}";
    const auto first = game.Spawn(image).GetComponent<engine::Image>();
    const auto second = game.Spawn(image).GetComponent<engine::Image>();
    const PurchaseCost::SpritesByType sprites{{EType::SOFT_CURRENCY, {first->Sprite()}}};

    // Sprites go to images in order: the first gets the only one, the null is passed over, and the
    // last is hidden with its old sprite cleared.
    PurchaseCost::SetupPurchaseButtonHelper({first, nullptr, second}, sprites, {}, CostOf(EType::SOFT_CURRENCY), "");
    EXPECT_TRUE(first->IsEnabled());
    EXPECT_FALSE(second->IsEnabled() || second->Sprite());

    // This type has no entry in the map, so even the image that was showing is hidden.
    PurchaseCost::SetupPurchaseButtonHelper({first}, sprites, {}, CostOf(EType::HARD_CURRENCY), "");
    EXPECT_FALSE(first->IsEnabled() || first->Sprite());
}

}  // namespace
