/*
 * Sells the stock of one resource for coins, a bundle at a time, and keeps the popup's figures in
 * step with the stock. The resource type has to be set before the popup opens, because
 * OnShowScreen picks the title, bundle size, price and icons from it. After that, every frame
 * compares the stock with the last amount seen and works the figures out again only on a change.
 * Selling one bundle and selling everything both go through ExchangeResourceForCoins, the second
 * as a routine that repeats it until it returns false.
 */
#include "ui/popups/home/screen_overlay_market.h"

#include <fmt/format.h>

#include "audio/haptics/haptic_manager.h"
#include "audio/sound/audio_helper.h"
#include "characters/character_base.h"
#include "engine/animation/animator.h"
#include "engine/math/random.h"
#include "engine/reflection/type_of.h"
#include "engine/render/camera.h"
#include "game/saved_numbers.h"
#include "game/tuning/zephal_mapping.h"
#include "raft/economy/currency_manager.h"
#include "raft/economy/resource_manager.h"
#include "services/analytics/project_analytics_facade.h"
#include "ui/hud/screen_game.h"
#include "ui/hud/screen_layer_effects.h"
#include "utilities/math_helper.h"

using engine::Ref;
using engine::Vec3;

namespace {

constexpr float SECONDS_BETWEEN_BUNDLES = 0.1f;
constexpr float FLIGHT_SECONDS = 0.35f;
constexpr float PITCH_SPREAD = 0.1f;

Vec3 CameraRight() {
    return GameManager::_pMainCamera()->GetTransform().Right();
}

void PlayLandingSound() {
    const SoundHandle sound = AudioHelper::PlaySfx(GlobalDefines::AUDIO_SFX_RESOURCE);
    // A pitch between 0.9 and 1.1, so that the units of a bundle, which land close together, do
    // not all sound alike.
    const float pitch = engine::random::Range(1 - PITCH_SPREAD, 1 + PITCH_SPREAD);
    if (sound) sound->SetPitch(pitch);
}

}  // namespace

ENGINE_REGISTER(ScreenOverlayMarket);

void ScreenOverlayMarket::OnShowScreen() {
    GamePopup::OnShowScreen();
    const auto player = GameManager::_pPlayer();
    if (!_collectionPointTransform && player) _collectionPointTransform = player->GetTransform();

    const auto& tuning = GameManager::ZephalMapping::Get();
    switch (_resourceExchangeType) {
        case EResourceType::WOOD:
            SetUpShop("Wood", woodIcon, tuning.resource_per_coin_reward_at_wood_shop, tuning.coin_reward_at_wood_shop);
            break;
        case EResourceType::METAL:
            SetUpShop("Metal", metalIcon, tuning.resource_per_coin_reward_at_metal_shop,
                      tuning.coin_reward_at_metal_shop);
            break;
        case EResourceType::ROPE:
            SetUpShop("Rope", ropeIcon, tuning.resource_per_coin_reward_at_rope_shop, tuning.coin_reward_at_rope_shop);
            break;
        default: SetIcons(woodIcon);
    }
    // Forgetting the last amount forces the refresh through. With an unchanged stock it would
    // return early and leave the figures of the shop shown before.
    _prevResourceAmount.reset();
    RefreshUI(true);
}

void ScreenOverlayMarket::SetUpShop(std::string_view name, Ref<engine::Texture> icon, int bundleSize, int price) {
    // At least 1, because RefreshUI divides by it. A bundle of 0 would also always be in stock,
    // and the routine that sells everything would not end.
    _resourcePerExchange = std::max(bundleSize, 1);
    _coinsPerExchange = price;
    layout::SetText(_popupTitleText, fmt::format("{} Shop", name));
    layout::SetText(_needResText, fmt::format("Need {} {}", _resourcePerExchange, name));
    SetIcons(icon);
}

void ScreenOverlayMarket::SetIcons(Ref<engine::Texture> icon) {
    layout::SetSprite(_resourceImg, icon);
    layout::SetSprite(_resourceImgAll, icon);
}

void ScreenOverlayMarket::OnFrame() {
    GamePopup::OnFrame();
    // The stock changes while the popup is open, for one through the routine that sells bundle
    // after bundle. On other frames this costs a single comparison.
    RefreshUI(true);
}

void ScreenOverlayMarket::RefreshUI(bool updateText) {
    const int stock = ResourceManager::Count(_resourceExchangeType);
    // Stores the new stock and compares the old one in a single step. An empty optional equals no
    // number, so the first call after a reset always goes on.
    if (std::exchange(_prevResourceAmount, stock) == stock) return;

    // Integer division drops the part bundle: 23 units in bundles of 5 make 4 bundles, so 20 units
    // are on offer and 3 stay behind. At 2 coins a bundle that is 8 coins.
    const int bundles = stock / _resourcePerExchange;
    _resourceAllAmount = bundles * _resourcePerExchange;
    // Held as the balance is, which a full stock sold whole would pass.
    _coinsForAllResource = MathHelper::AddToCount(0, std::int64_t{bundles} * _coinsPerExchange, MAX_SAVED_COINS);
    layout::SetActive(_AllInnerContentObj, _resourceAllAmount > 0);
    if (!updateText) return;
    layout::SetNumber(_sourceText, _resourcePerExchange);
    layout::SetNumber(_destinationText, _coinsPerExchange);
    layout::SetNumber(_sourceAllResText, _resourceAllAmount);
    layout::SetNumber(_destinationAllResText, _coinsForAllResource);
}

bool ScreenOverlayMarket::ExchangeResourceForCoins() {
    // Tested before a unit is taken, so that a sale is a whole bundle or nothing.
    if (ResourceManager::Count(_resourceExchangeType) < _resourcePerExchange) return false;
    // The slot goes with the last unit.
    const Vec3 slotPosition = ScreenGame::_pInstance()->GetSlotPosition(_resourceExchangeType);
    // Units are taken one at a time, so that each one taken sends its own icon flying.
    for (int unit = 0; unit < _resourcePerExchange; ++unit) {
        if (ResourceManager::TryGetResource(_resourceExchangeType, 1))
            SendResource(slotPosition, _resourceExchangeType);
    }
    HapticManager::DoHaptic(eHapticType::SELECTION);
    // The coins start to the camera's right of the collection point and the sold units land to its
    // left, which keeps the two streams apart.
    CurrencyManager::AddCoin(_collectionPointTransform->Position() + CameraRight(), _coinsPerExchange);
    ProjectAnalyticsFacade::OnResourceSold(_resourceExchangeType, _resourcePerExchange, _coinsPerExchange);
    return true;
}

// The sale comes before the wait. With 12 units in bundles of 5 it sells twice, and the third call
// returns false and ends the routine with 2 units left.
engine::Routine ScreenOverlayMarket::ExchangeAllResourceForCoins() {
    while (ExchangeResourceForCoins()) co_await engine::Seconds(SECONDS_BETWEEN_BUNDLES);
}

void ScreenOverlayMarket::SendResource(Vec3 fromPos, EResourceType resourceType) {
    AudioHelper::PlaySfx(GlobalDefines::AUDIO_SFX_WHOOSH);
    ScreenLayerEffects::_pInstance()->StartMover(fromPos, _collectionPointTransform->Position() - CameraRight(), 0, 0,
                                                 FLIGHT_SECONDS, 0, ResourceManager::ResourceToMoverType(resourceType),
                                                 ScreenLayerEffects::EMoverAction::UI_TO_WORLD, PlayLandingSound);
}

void ScreenOverlayMarket::OnBtnExchangeCoinForBaseResource() {
    PlayClick();
    ExchangeResourceForCoins();
}

void ScreenOverlayMarket::OnBtnExchangeCoinForAllResource() {
    PlayClick();
    StartRoutine(ExchangeAllResourceForCoins());
    AudioHelper::PlaySfx(GlobalDefines::AUDIO_SFX_WHOOSH);
}

void ScreenOverlayMarket::OnBtnClose() {
    PlayClick();
    // Without a player there is no animation to stop, but the popup still closes.
    if (const auto player = GameManager::_pPlayer()) {
        player->_pAnimator()->SetBool(GlobalDefines::ANIM_IS_UPGRADING_BAT, false);
    }
    Close();
}
