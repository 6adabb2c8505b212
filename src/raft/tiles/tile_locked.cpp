/*
 * Switches the parts of a locked tile's panel on and off. Setup picks one of three faces, ad,
 * blueprint slot or price, and ShowPrices fills in the price lines. Whether the panel is seen at
 * all is a separate matter, held in the canvas group's alpha: ToggleVisual drives it, and
 * IsLockedVisualVisible and the arrow's physics step read it back.
 */
#include "raft/tiles/tile_locked.h"

#include "engine/core/time.h"
#include "engine/reflection/type_of.h"
#include "game/game_manager.h"
#include "raft/tiles/tile.h"
#include "raft/tiles/tile_panel_motion.h"
#include "services/ads/ad_facade.h"
#include "ui/tutorial/ftue_controller.h"

namespace {

constexpr float TILE_ICON_SCALE = 2;

}  // namespace

ENGINE_REGISTER(TileLocked);

void TileLocked::Setup(const ResourceRequirements& requirements, engine::Ref<TileSpawner> tileSpawner,
                       engine::Ref<engine::Texture> tileTypeIconForAd, bool isAd) {
    if (isAd) {
        _resourcesPanel->SetActive(false);
        _adPanel->SetActive(true);
        const auto ads = VeltoEngine::Ads::AdFacade::_pInstance();
        // The tile type's own icon goes on the badge only once ads have been removed; otherwise
        // the badge keeps its sprite and scale.
        if (!_lockedTileAdIcon || !ads || !ads->_pHaveAdsBeenRemoved()) return;
        _lockedTileAdIcon->SetSprite(tileTypeIconForAd);
        _lockedTileAdIcon->GetTransform().SetLocalScale(engine::Vec3(TILE_ICON_SCALE));
    } else if (tileSpawner) {
        _canvasGroup->Owner().SetActive(true);
        _resourcesPanel->SetActive(false);
        _adPanel->SetActive(false);
    } else if (requirements.size() <= _elements.size()) {
        ShowPrices(requirements);
    }
}

void TileLocked::ShowPrices(const ResourceRequirements& requirements) {
    _resourcesPanel->SetActive(true);
    _adPanel->SetActive(false);
    for (std::size_t i = 0; i < _elements.size(); ++i) {
        const ResourceElement& line = _elements[i];
        // The loop runs over the lines, not the requirements, so lines left from an earlier call
        // are hidden too: with three lines and amounts of 5 and 0, only the first shows.
        const bool isOwed = i < requirements.size() && requirements[i]._amount > 0;
        line._panel->SetActive(isOwed);
        if (!isOwed) continue;
        line._amountText->SetText(engine::ToText(requirements[i]._amount));
        line._resourceImg->SetSprite(GameManager::_pInstance()->GetResourceIcon(requirements[i]._resourceType));
    }
}

void TileLocked::ToggleVisual(bool isActive) {
    if (!_canvasGroup) return;
    if (_ftueUnlockArrow && (!isActive || FtueController::ShouldShowFtueArrows(false))) {
        _ftueUnlockArrow->SetActive(isActive);
    }
    if (engine::time::SinceLevelLoad() > Tile::INIT_UNLOCK_EFFECT_DELAY) {
        TilePanelMotion::Fade(*_canvasGroup, isActive);
    } else {
        _canvasGroup->SetAlpha(isActive ? 1 : 0);
    }
}

void TileLocked::DoScalePopAnimation() {
    // Pop returns the panel to scale 1 before it punches, so quick payments cannot add up to a
    // lasting stretch.
    TilePanelMotion::Pop(*_canvasTrans);
}

void TileLocked::ShowCard(bool isShown) {
    if (_card) _card->SetEnabled(isShown);
}

void TileLocked::OnPhysicsStep() {
    if (!_ftueUnlockArrow) return;
    const bool isHinted = FtueController::_pFtueStageType() == FtueController::EFtueStageType::TILES;
    // Decided afresh on each step, so it overrides what ToggleVisual last set.
    _ftueUnlockArrow->SetActive(isHinted && !GameManager::IsAtHomeSafeArea() && IsLockedVisualVisible());
}
