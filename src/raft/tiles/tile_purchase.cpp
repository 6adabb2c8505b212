// Buying a tile by walking into it.
#include "audio/haptics/haptic_manager.h"
#include "engine/core/time.h"
#include "game/game_manager.h"
#include "raft/economy/icon_flights.h"
#include "raft/economy/resource_manager.h"
#include "raft/effects.h"
#include "raft/tiles/tile.h"
#include "raft/tiles/tile_locked.h"
#include "raft/tiles/tile_spawner.h"
#include "ui/hud/screen_game.h"
#include "ui/popups/offers/screen_overlay_tile_ad.h"
#include "ui/popups/voyage/screen_overlay_tile_spawner.h"
#include "ui/tutorial/ftue_controller.h"

namespace {

constexpr float SECONDS_BEFORE_PASS = 0.1f;
constexpr float SPEED_GROWTH_PER_ATTEMPT = 1.075f;
constexpr float AD_POPUP_COOLDOWN = 1;

}  // namespace

// The order of the branches decides: a slot comes before an ad, and an ad before a price. A call
// made while a purchase is running falls through them all, so the speed is not reset to 1.
void Tile::Purchase() {
    // _showScreenCooldown is a point in time, not a length, and it holds back only the popups.
    const bool mayOpenPopup = engine::time::SinceStart() >= _showScreenCooldown;
    if (_tileSpawner) {
        ScreenOverlayTileSpawner& popup = *ScreenOverlayTileSpawner::_pInstance();
        if (!mayOpenPopup || popup._pTile()) return;
        popup._pTile(this);
        popup._pTileSpawner(_tileSpawner);
        popup.Open();
    } else if (_isAd) {
        ScreenOverlayTileAd& popup = *ScreenOverlayTileAd::_pInstance();
        if (!mayOpenPopup || popup._pIsShowing()) return;
        popup._pTile(this);
        popup.Open();
    } else if (_pIsUnlocked() || (_runtimeResourceRequirements->empty() && _masterTile)) {
        StopPurchasing();
    } else if (!_isPurchasing) {
        _isPurchasing = true;
        _purchaseSpeed = 1;
        // A routine that is still finishing its last pass simply carries on.
        if (_purchase.IsDone()) _purchase = StartRoutine(PayCosts());
    }
}

void Tile::StopPurchasing() {
    // Only lowers the flag. PayCosts tests it at the head of each pass, so the rest of a pass
    // under way still goes through.
    _isPurchasing = false;
    if (FtueController::ShouldShowFtueArrows(false)) FtueController::OnResourceNeeded();
    if (_isAd) {
        ScreenOverlayTileAd::_pInstance()->Close();
        // Closed at second 20, the ad popup may open again from 21. The slot's popup below gets no
        // such wait.
        _showScreenCooldown = engine::time::SinceStart() + AD_POPUP_COOLDOWN;
    } else if (_tileSpawner) {
        ScreenOverlayTileSpawner::_pInstance()->Close();
        _showScreenCooldown = engine::time::SinceStart();
    }
}

engine::Routine Tile::PayCosts() {
    while (_isPurchasing && !_pIsUnlocked()) {
        co_await engine::Seconds(SECONDS_BEFORE_PASS);
        // By index, since a reload may swap the list during a wait.
        for (std::size_t i = 0; i < _runtimeResourceRequirements->size(); ++i) {
            // The wait follows a payment only; settled lines and failed withdrawals are passed
            // over at once. The reference to the cost is not held across a wait.
            if (PayStep((*_runtimeResourceRequirements)[i])) co_await engine::Seconds(_purchaseStep);
        }
        co_await engine::NextFrame();
    }
}

bool Tile::PayStep(ResourceRequirement& cost) {
    if (cost._amount <= 0) return false;
    // Read first: the slot goes with the last unit.
    const engine::Vec3 slot = ScreenGame::_pInstance()->GetSlotPosition(cost._resourceType);
    // The smallest of stock, debt and speed. The speed starts at 1 and is about 2.06 after ten
    // attempts, so with 50 in stock and 9 owed the next step takes 2.
    const int quantity =
        std::min({ResourceManager::Count(cost._resourceType), cost._amount, engine::ToInt(_purchaseSpeed)});
    // Raised before the withdrawal, so an attempt that fails speeds up the next one as well.
    _purchaseSpeed *= SPEED_GROWTH_PER_ATTEMPT;
    if (!ResourceManager::TryGetResource(cost._resourceType, quantity)) return false;

    // The debt falls as the icon sets off, but the unlock is tried only when it lands, in
    // OnResourceLanded.
    cost._amount -= quantity;
    SendResource(slot, cost._resourceType);
    if (_tileLocked) _tileLocked->DoScalePopAnimation();
    HapticManager::DoHaptic(eHapticType::SELECTION);
    return true;
}

void Tile::SendResource(engine::Vec3 fromPos, GlobalDefines::EResourceType resourceType) {
    // The tile may be destroyed while the icon is in flight, so the callback holds a Ref and tests
    // it on landing.
    IconFlights::PayResource(resourceType, fromPos, GetTransform().Position(), [self = engine::Ref<Tile>(this)] {
        if (self) self->OnResourceLanded();
    });
}

void Tile::OnResourceLanded() {
    if (RaftEffects::HasLevelSettled()) {
        GameManager::ShakeCamera(1.5f, 0.25f, 5);
        Shake(0.5f, 2);
        RaftEffects::PlayImpact(GetTransform().Position());
    }
    // Runs even when the effects above are skipped, since this is what follows up the payment.
    TryUnlockOrRefreshUI(true);
}
