/*
 * Fills the workbench popup with a row for each unlocked blueprint, scrolls the list to the
 * blueprint the tutorial is about, and closes when the player steps off the tile. Opening the
 * popup and buying a blueprint both go through RebuildList, which puts the list back to its start.
 * After a short delay UpdateScrollView then picks a target, and OnFrame eases towards it. What has
 * been bought is read from saved flags, so the rows hold no purchase state that must survive a
 * rebuild.
 */
#include "ui/popups/home/screen_overlay_workbench.h"

#include <fmt/format.h>

#include "characters/player/player.h"
#include "engine/canvas/controls/scroll_view.h"
#include "engine/core/time.h"
#include "engine/reflection/type_of.h"
#include "engine/scene/scene.h"
#include "game/game_manager.h"
#include "raft/tiles/tile.h"
#include "storage/save_data/save_data_facade.h"
#include "ui/popups/home/workbench_item.h"
#include "ui/tutorial/ftue_controller.h"

using VeltoEngine::SaveData::SaveDataFacade;

namespace {

constexpr float SCROLL_DELAY = 0.25f;
constexpr float SCROLL_SMOOTH_SECONDS = 0.25f;
constexpr float SCROLL_TOLERANCE = 0.005f;
/// The last stage of the home tutorial in which the list scrolls by itself.
constexpr int LAST_GUIDED_STAGE = 4;

// Places in the list.
constexpr float JET_ENGINE_IN_VIEW = 0.5f;
constexpr float ARMORY_IN_VIEW = 0.777f;
constexpr float AFTER_ARMORY = 0.29f;

// Two blueprints are guided: the jet engine until it is bought or a first blueprint has been
// placed, and the armory from stage 1 on until it is bought.
bool IsFreeBlueprintDue() {
    using Workbench = ScreenOverlayWorkbench;
    if (!FtueController::GetFirstBlueprintHasBeenPlaced() && !Workbench::IsBluePrintPurchased(Workbench::JET_ENGINE)) {
        return true;
    }
    return GameManager::GetStage() > 0 && !Workbench::IsBluePrintPurchased(Workbench::ARMORY);
}

}  // namespace

ENGINE_REGISTER(ScreenOverlayWorkbench);

std::string ScreenOverlayWorkbench::PurchaseKey(std::string_view bluePrintName) {
    return fmt::format("{}{}", GlobalDefines::SK_WORKBENCH_PURCHASED_PREFIX, bluePrintName);
}

bool ScreenOverlayWorkbench::IsBluePrintPurchased(std::string_view bluePrintName) {
    return SaveDataFacade::GetBool(PurchaseKey(bluePrintName), false);
}

void ScreenOverlayWorkbench::OnShowScreen() {
    GamePopup::OnShowScreen();
    RebuildList();
    // Paired with the unsubscribing in OnExitScreen, so that tile changes do not reach the popup
    // after it has closed.
    Player::_OnTileChanged.Subscribe(this, &ScreenOverlayWorkbench::OnPlayerTileChanged);
}

void ScreenOverlayWorkbench::OnExitScreen() {
    GamePopup::OnExitScreen();
    Player::_OnTileChanged.UnsubscribeAll(this);
    // The hand points at the close button, so it has done its job however the player left.
    ToggleFtueHand(false);
}

void ScreenOverlayWorkbench::OnPlayerTileChanged() {
    const auto player = GameManager::_pPlayer();
    if (!player) return;
    const auto tile = player->_pTileUnderFoot();
    // Having no tile underfoot counts as having left the workbench too.
    if (!tile || tile->_pId() != TILE_ID) Close();
}

void ScreenOverlayWorkbench::UpdateBlueprints() {
    _pInstance()->RebuildList();
}

void ScreenOverlayWorkbench::RebuildList() {
    layout::DestroyChildren(*_scrollListTransform);
    // Rows are created kind by kind in this order. Changing it can move blueprints away from the
    // fixed scroll places above.
    for (const SpawnType kind : {SpawnType::Collection, SpawnType::Movement, SpawnType::Defence}) {
        PopulateWorkbenchWithBlueprints(GameManager::GetUnlockedWorkbenchBlueprintsForType(kind));
    }
    _scrollRect->SetNormalizedPosition(engine::HORIZONTAL, 0);
    // Zero stands for no target, so OnFrame leaves the list alone until the delayed call has
    // picked one.
    _targetScrollFrac = 0;
    CallAfter("UpdateScrollView", SCROLL_DELAY, [this] { UpdateScrollView(); });
}

void ScreenOverlayWorkbench::PopulateWorkbenchWithBlueprints(const std::vector<BlueprintAttributes*>& blueprints) {
    for (const BlueprintAttributes* blueprint : blueprints) {
        const auto row = engine::Instantiate(*_blueprintItemBaseObj, {.parent = _scrollListTransform});
        row->Present(*blueprint);
        // The hand goes by cost, not by name: while a free blueprint is due, each free row not yet
        // bought shows it.
        if (blueprint->_workbenchCost == WorkbenchItem::COST_FREE && IsFreeBlueprintDue()) {
            row->ToggleFtueHand(!IsBluePrintPurchased(blueprint->_workbenchName));
        }
    }
}

void ScreenOverlayWorkbench::UpdateScrollView() {
    if (GameManager::GetStage() == 0) {
        _targetScrollFrac = JET_ENGINE_IN_VIEW;
    } else {
        _targetScrollFrac = IsBluePrintPurchased(ARMORY) ? AFTER_ARMORY : ARMORY_IN_VIEW;
    }
    // Starts the easing again, as an earlier scroll may have set this on arrival.
    _targetScrollFracComplete = false;
}

void ScreenOverlayWorkbench::OnFrame() {
    GamePopup::OnFrame();
    if (_targetScrollFracComplete || _targetScrollFrac <= 0) return;
    // After the guided stages a target is still picked but not followed, so the player's own
    // scrolling is not overridden.
    if (FtueController::GetSafeAreaFtueStage() > LAST_GUIDED_STAGE) return;

    // The velocity is carried from frame to frame in _targetScrolVel, which the smoothing needs to
    // speed up and slow down evenly.
    const float position = engine::SmoothDamp(_scrollRect->NormalizedPosition(engine::HORIZONTAL), _targetScrollFrac,
                                              _targetScrolVel, SCROLL_SMOOTH_SECONDS, engine::time::Delta());
    _scrollRect->SetNormalizedPosition(engine::HORIZONTAL, position);
    // Easing creeps up on its target, so near enough counts as there: for a target of 0.5,
    // anything between 0.495 and 0.505.
    _targetScrollFracComplete = std::abs(position - _targetScrollFrac) < SCROLL_TOLERANCE;
}

void ScreenOverlayWorkbench::OnBtnPurchase() {
    OnBtnClose();
}

void ScreenOverlayWorkbench::OnBtnClose() {
    PlayClick();
    Close();
}
