/*
 * Keeps a tile's level lock as a saved flag and a fading badge, and passes changes on to the
 * tile's purchasing. The flag is written to the save data whenever it changes, under a key built
 * from the tile's own, so the tile needs its grid position before Load.
 */
#include "raft/tiles/tile_level_locked.h"

#include "engine/core/log.h"
#include "engine/reflection/type_of.h"
#include "raft/tiles/tile.h"
#include "raft/tiles/tile_panel_motion.h"
#include "storage/save_data/save_data_facade.h"

using VeltoEngine::SaveData::SaveDataFacade;

ENGINE_REGISTER(TileLevelLocked);

std::string TileLevelLocked::SaveKey() const {
    return _resourceTile->_pSaveKey() + "_ilvlul";
}

std::string TileLevelLocked::Whereabouts() const {
    const engine::Vec3 position = GetTransform().Position();
    return fmt::format("name:{} [LockedByLevel] saveKey:{} pos:({:.2f}, {:.2f}, {:.2f})",
                       GetTransform().Parent()->Name(), _resourceTile->_pSaveKey(), position.x, position.y, position.z);
}

void TileLevelLocked::Load() {
    engine::LogMessage("_levelUpTile.Initialise()->Load()  {}", Whereabouts());
    // The default of true applies to tiles that have never stored a lock.
    _isLevelUnlocked = SaveDataFacade::GetBool(SaveKey(), true);
}

void TileLevelLocked::Store(bool isLevelUnlocked) {
    _isLevelUnlocked = isLevelUnlocked;
    SaveDataFacade::SetBool(SaveKey(), isLevelUnlocked);
}

void TileLevelLocked::SetLevelText(const std::string& text) {
    if (_elements._levelText) _elements._levelText->SetText(text);
}

void TileLevelLocked::UnlockedByLevel() {
    // Must come before EnablePurchasing, which does nothing while the lock holds. It also makes
    // IsLockShowing false at once, without waiting for the fade.
    Store(true);
    _resourceTile->EnablePurchasing(false);
    FadeBadge(false);
}

void TileLevelLocked::LockedByLevel() {
    engine::LogMessage("_levelUpTile TileLevelLocked.LockedByLevel(): {}", Whereabouts());
    Store(false);
    _resourceTile->DisablePurchasing(false);
}

void TileLevelLocked::ShowLocked() {
    // Only the flag and the badge change here; stopping purchases is left to LockedByLevel.
    Store(false);
    FadeBadge(true);
}

bool TileLevelLocked::IsLockShowing() const {
    // A badge still fading in at 0.4 does not count yet.
    return !_isLevelUnlocked && _canvasGroup->Alpha() > 0.5f;
}

void TileLevelLocked::FadeBadge(bool isShown) {
    if (_canvasTrans && _canvasGroup) TilePanelMotion::Fade(*_canvasGroup, isShown);
}

void TileLevelLocked::DoScalePopAnimation() {
    TilePanelMotion::Pop(*_canvasTrans);
}

void TileLevelLocked::ShowCard(bool isShown) {
    if (_card) _card->SetEnabled(isShown);
}
