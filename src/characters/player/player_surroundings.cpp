// What the player finds underfoot and ahead: tiles, locked tiles, a haven, the raft.
#include "characters/player/player.h"
#include "engine/physics/physics.h"
#include "engine/scene/scene.h"
#include "game/game_manager.h"
#include "game/voyage/home_raft.h"
#include "game/world/safe_haven.h"
#include "raft/stations/sos_beacon.h"
#include "raft/stations/town_hall.h"
#include "raft/tiles/tile.h"
#include "ui/hud/screen_overlay_level_bar.h"
#include "ui/popups/home/screen_overlay_workbench.h"
#include "ui/popups/voyage/screen_overlay_safe_haven_choice.h"
#include "ui/popups/voyage/screen_overlay_start_hooking.h"

using namespace GlobalDefines;

namespace {

// The ray starts 3 above the player and is 5 long, so for an upright player it finds tiles down to
// 2 below the position.
constexpr float TILE_RAY_DOWN_HEIGHT = 3;
constexpr float TILE_RAY_DOWN_DIST = 5;
constexpr float FORWARD_RAY_HEIGHT = 0.25f;
constexpr float TILE_RAY_FORWARD_DIST = 1.5f;
constexpr float TILE_RAY_FORWARD_RAFT_TO_HAVEN_DIST = 8.5f;
/// Walking towards a haven this near buys nothing on the way.
constexpr float NO_PURCHASE_HAVEN_DIST = 2 * TILE_RAY_FORWARD_RAFT_TO_HAVEN_DIST;
constexpr float MAX_PURCHASE_ANGLE = 45;

constexpr std::string_view WORKBENCH_TILE = "3B_WORKBENCH";
constexpr std::string_view BEACON_TILE = "RAFT_SOS";

// Takes a layer's index, not a mask, and shifts it itself. The start is raised by 0.25 from the
// body's position. The result is empty when nothing on that layer is hit within the distance.
std::optional<engine::RayHit> CastAhead(const engine::Transform& body, float distance, int layer) {
    const engine::Vec3 origin = body.Position() + engine::UP * FORWARD_RAY_HEIGHT;
    return engine::physics::Raycast(origin, body.Forward(), distance, 1u << layer);
}

void ShowBeaconRequirements(bool isVisible) {
    if (const auto beacon = engine::FindInScene<SosBeacon>()) beacon->ShowRequirements(isVisible);
}

void ShowLevelBar() {
    // The cast leaves home null on a raft that is not a HomeRaft, and then no bar opens.
    const auto home = GameManager::_pRaft().As<HomeRaft>();
    if (home && !home->_pTownHall()->AllLevelsUnlocked()) ScreenOverlayLevelBar::_pInstance()->Open();
}

}  // namespace

void Player::UpdateTileUnderFoot() {
    const auto hit = engine::physics::Raycast(_pPosition() + engine::UP * TILE_RAY_DOWN_HEIGHT, -GetTransform().Up(),
                                              TILE_RAY_DOWN_DIST, 1u << LAYER_TILES);
    const auto tile = hit ? hit->collider->GetComponent<Tile>() : nullptr;
    // A miss keeps the last tile, so _tileUnderFoot is not cleared while the player crosses a gap.
    // CanReach and the hook check go on using that tile.
    if (!tile || tile == _tileUnderFoot) return;

    const auto previous = std::exchange(_tileUnderFoot, tile);
    // The first tile found has no predecessor and raises nothing. Neither does a step between two
    // tiles with the same id, though _tileUnderFoot still changes.
    if (previous && previous->_pId() != tile->_pId()) OnTileChanged(*previous, *tile);
}

void Player::OnTileChanged(Tile& from, Tile& to) {
    if (to._pId() == WORKBENCH_TILE) {
        ScreenOverlayWorkbench::_pInstance()->Open();
    } else if (to._pId() == BEACON_TILE) {
        ShowBeaconRequirements(true);
    } else if (to.HasTag(TAG_TOWNHALL)) {
        ShowLevelBar();
    }

    if (from._pId() == BEACON_TILE) return ShowBeaconRequirements(false);
    _OnTileChanged.Raise();
}

// Called each frame while walking the raft. Leaving by way of StopPurchasing also resets
// _hasStartedPurchasing, so the next tile has to be faced for two calls again.
void Player::UpdateTilePurchasing() {
    if (GetBehaviour() == EBehaviour::USE_HOOK) return StopPurchasing();
    // The ray reaches 2 * 8.5 = 17 units, twice as far as the one that sets _safeHaven, so buying
    // stops well before the haven itself is registered.
    if (_safeHaven || CastAhead(GetTransform(), NO_PURCHASE_HAVEN_DIST, LAYER_SAFE_HAVEN)) return StopPurchasing();
    // An unlocked tile means its purchase is complete, so it is let go before another is looked
    // for.
    if (_purchasingTile && _purchasingTile->_pIsUnlocked()) return StopPurchasing();

    const auto hit = CastAhead(GetTransform(), TILE_RAY_FORWARD_DIST, LAYER_TILES);
    if (!hit) return StopPurchasing();
    const auto tile = hit->collider->GetComponent<Tile>();
    if (!tile || tile->_pIsUnlocked() || tile->_pIsPurchasingDisabled()) return;

    // The first call that faces a locked tile only sets the flag, and the purchase can begin on
    // the next one.
    if (!std::exchange(_hasStartedPurchasing, true)) return;
    if (!CanReach(*tile)) return StopPurchasing();
    if (!tile->GetLockedVisible()) return;

    // Turning from one locked tile to another stops the first before the second starts, so one
    // tile at a time is paid for.
    if (_purchasingTile && _purchasingTile != tile) _purchasingTile->StopPurchasing();
    _purchasingTile = tile;
    tile->Purchase();
}

// The angle runs from the player's forward direction to the tile's centre and includes its limit:
// a centre 1 ahead and 1 to the side, at equal height, is at 45 degrees and passes if rounding
// allows. The tile must also adjoin the one underfoot.
bool Player::CanReach(Tile& tile) const {
    const float angle = engine::Angle(GetTransform().Forward(), tile.GetTransform().Position() - _pPosition());
    return angle <= MAX_PURCHASE_ANGLE && GameManager::IsAdjacentTile(_tileUnderFoot, tile);
}

void Player::StopPurchasing() {
    _hasStartedPurchasing = false;
    // The field is emptied before the tile is told, and with no tile being bought only the flag
    // above is reset.
    if (const auto tile = std::exchange(_purchasingTile, nullptr)) tile->StopPurchasing();
}

// Returns whether a haven is ahead, which BehaviourPlayerMoveOnRaft keeps to hold back the hook
// offer. It also sets or clears _safeHaven, which UpdateTilePurchasing reads, so it has to run
// first in a frame.
bool Player::UpdateCheckForSafeHaven() {
    if (!CastAhead(GetTransform(), TILE_RAY_FORWARD_RAFT_TO_HAVEN_DIST, LAYER_SAFE_HAVEN)) {
        if (const auto choice = ScreenOverlaySafeHavenChoice::_pInstance(); choice->_pIsShowing()) choice->Hide();
        _safeHaven = nullptr;
        return false;
    }

    // The haven is fetched once and kept while the ray still hits. It may still be null here; the
    // method returns true all the same, and only the offer is left out.
    if (!_safeHaven) _safeHaven = GameManager::_pCurrentSafeHaven();
    if (_safeHaven && GameManager::_pGameState() == GameManager::EGameState::SAFE_HAVEN) OfferSafeHaven();
    ScreenOverlayStartHooking::_pInstance()->Close();
    return true;
}

void Player::OfferSafeHaven() {
    using enum SafeHaven::EState;
    const SafeHaven::EState state = _safeHaven->_pState();
    // With ROB or BOTH the player must push the stick forward to jump across. With NONE, a helper
    // on the haven brings up the choice instead, and it is shown only if it is not already up.
    if (state == ROB || state == BOTH) {
        if (GameManager::_pPlayerInputVector().z > 0) TryStartBehaviour(EBehaviour::JUMP_TO_SAFE_HAVEN);
    } else if (state == NONE && _safeHaven->_pHasHelper()) {
        if (const auto choice = ScreenOverlaySafeHavenChoice::_pInstance(); !choice->_pIsShowing()) choice->Show();
    }
}

// The way back mirrors the way in: the stick has to be pulled back, z below 0, before the jump
// starts. Merely facing the raft within 8.5 units already clears _safeHaven.
void Player::UpdateCheckForRaft() {
    if (!CastAhead(GetTransform(), TILE_RAY_FORWARD_RAFT_TO_HAVEN_DIST, LAYER_RAFT)) return;
    if (GameManager::_pPlayerInputVector().z < 0) TryStartBehaviour(EBehaviour::JUMP_TO_RAFT);
    _safeHaven = nullptr;
}
