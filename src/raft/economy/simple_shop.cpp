/*
 * Sells the player's resources for coins while the player stands in the trigger. OnTriggerStay
 * counts down a delay, shows the sign and starts the exchange routine, which repeats with
 * shrinking gaps until the stock runs short or the player leaves. OnFrame times the run, and that
 * time sets the gap. Resources leave the stock at once, while the coins are credited when their
 * icon lands.
 */
#include "raft/economy/simple_shop.h"

#include "audio/haptics/haptic_manager.h"
#include "engine/core/time.h"
#include "engine/physics/collider.h"
#include "engine/reflection/type_of.h"
#include "engine/render/camera.h"
#include "game/tuning/zephal_mapping.h"
#include "raft/economy/currency_manager.h"
#include "raft/economy/icon_flights.h"
#include "raft/economy/resource_manager.h"
#include "ui/hud/screen_game.h"

using GlobalDefines::EResourceType;

namespace {

/// The sign shows this long before the first exchange.
constexpr float SIGN_LEAD_SECONDS = 0.5f;
// The gap starts at 0.618 seconds. After 2 seconds of exchanging the share is 1 - 0.275 * 2 =
// 0.45, a gap of about 0.28; from about 2.9 seconds on it stays at the 0.2 share, about 0.12.
constexpr float FIRST_GAP_SECONDS = 0.618f;
constexpr float GAP_SHRINK_PER_SECOND = 0.275f;
constexpr float SHORTEST_GAP_SHARE = 0.2f;

engine::Vec3 ScreenRight() {
    return engine::Camera::Main()->GetTransform().Right();
}

}  // namespace

ENGINE_REGISTER(SimpleShop);

void SimpleShop::OnStart() {
    const auto& tuning = GameManager::ZephalMapping::Get();
    // A type other than the three below keeps the wood icon and the coins set on the component.
    engine::Ref<engine::Texture> icon = woodIcon;
    if (_resourceExchangeType == EResourceType::WOOD) {
        _coinsPerExchange = tuning.coin_reward_at_wood_shop;
    } else if (_resourceExchangeType == EResourceType::METAL) {
        icon = metalIcon;
        _coinsPerExchange = tuning.coin_reward_at_metal_shop;
    } else if (_resourceExchangeType == EResourceType::ROPE) {
        icon = ropeIcon;
        _coinsPerExchange = tuning.coin_reward_at_rope_shop;
    }
    _shopSignBubble->SetExchangeSourceSprite(icon);
    _shopSignBubble->_pSourceText()->SetText(engine::ToText(_resourcePerExchange));
    _shopSignBubble->_pDestinationText()->SetText(engine::ToText(_coinsPerExchange));
}

void SimpleShop::OnFrame() {
    if (_exchangeInProgress) _exchangeTime += engine::time::Delta();
}

void SimpleShop::OnTriggerStay(engine::Collider& other) {
    if (!other.HasTag(GlobalDefines::TAG_PLAYER)) return;
    _startExchangeDelay -= engine::time::Delta();
    // From a delay of 1, the sign appears after about half a second inside, and the first exchange
    // follows half a second later.
    if (_startExchangeDelay < SIGN_LEAD_SECONDS) ShowSignAlert();
    if (_startExchangeDelay < 0 && !_exchangeInProgress) StartRoutine(ShopCoinExchange());
}

void SimpleShop::OnTriggerExit(engine::Collider& other) {
    if (!other.HasTag(GlobalDefines::TAG_PLAYER)) return;
    // Stopping the routine keeps it from reaching its own last line, so the flag is cleared here;
    // left set, it would block any later exchange.
    _exchangeInProgress = false;
    StopAllRoutines();
    _startExchangeDelay = START_DELAY;
    HideSignAlert();
}

engine::Routine SimpleShop::ShopCoinExchange() {
    _exchangeInProgress = true;
    // Not reset to START_DELAY, so when a run ends for lack of stock the next trigger step tries
    // again without a new wait. The gaps do start long again, because the clock below restarts.
    _startExchangeDelay = 0;
    _exchangeTime = 0;
    while (ExchangeResourceForCurrency()) {
        const float share = std::max(1 - GAP_SHRINK_PER_SECOND * _exchangeTime, SHORTEST_GAP_SHARE);
        co_await engine::Seconds(share * FIRST_GAP_SECONDS);
    }
    _exchangeInProgress = false;
}

bool SimpleShop::ExchangeResourceForCurrency() {
    // TryGetResource settles for less than it is asked for, so the full amount is checked before
    // anything is taken.
    if (ResourceManager::Count(_resourceExchangeType) < _resourcePerExchange) return false;
    // Read first: the slot goes with the last unit.
    const engine::Vec3 slot = ScreenGame::_pInstance()->GetSlotPosition(_resourceExchangeType);
    // Units are taken singly so that each one gets its own icon and sound.
    for (int i = 0; i < _resourcePerExchange; ++i) {
        if (ResourceManager::TryGetResource(_resourceExchangeType, 1)) SendResource(slot, _resourceExchangeType);
    }
    HapticManager::DoHaptic(eHapticType::SELECTION);
    // Coins rise to the right of the collection point as the camera sees it, and resources land to
    // its left, so the two streams do not cross.
    CurrencyManager::AddCoin(_collectionPointTransform->Position() + ScreenRight(), _coinsPerExchange);
    return _exchangeInProgress;
}

void SimpleShop::SendResource(engine::Vec3 fromPos, EResourceType resourceType) const {
    IconFlights::PayResource(resourceType, fromPos, _collectionPointTransform->Position() - ScreenRight());
}
