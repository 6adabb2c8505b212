/*
 * Builds a list of up to three tile choices each time it is shown, and spawns the chosen one on
 * the current slot. The spawner picks the types, and each option's button leads to the matching
 * spawn method. All of them end in OnBtnSpawn, which stops the slot's offer and starts a short
 * cooldown. The slot is forgotten on exit, so it must be set again before the next opening.
 */
#include "ui/popups/voyage/screen_overlay_tile_spawner.h"

#include "engine/core/time.h"
#include "engine/reflection/type_of.h"
#include "engine/scene/scene.h"
#include "raft/tiles/tile.h"
#include "raft/tiles/tile_spawner.h"
#include "ui/popups/offers/screen_overlay_chest.h"

using engine::Ref;

namespace {

constexpr float COOLDOWN_SECONDS = 1;

}  // namespace

ENGINE_REGISTER(TileSpawnerOption);
ENGINE_REGISTER(ScreenOverlayTileSpawner);

void ScreenOverlayTileSpawner::OnShowScreen() {
    // A spawn at 12.0 seconds sets the limit to 13.0, so a showing at 12.4 closes again and one at
    // 13.0 goes through.
    if (engine::time::SinceStart() < _showCooldownTime) return Close();
    if (const auto chest = ScreenOverlayChest::_pInstance(); chest && chest->_pIsShowing()) chest->OnBtnClose(false);

    GamePopup::OnShowScreen();
    // Options from the last showing are still under the safe rectangle, as exiting does not remove
    // them.
    ClearSpawnOptions();
    TileSpawner& spawner = *_tileSpawner;
    // The types and blueprints read below are chosen here. A Blank type gets no option.
    spawner.ChooseTileTypes();
    if (spawner._movementTileType != TileType::Blank) {
        _movementPanel = AddOption(spawner._movementTileBlueprint->_icon, &ScreenOverlayTileSpawner::SpawnMovementTile);
    }
    if (spawner._defenceTileType != TileType::Blank) {
        _defencePanel = AddOption(spawner._defenceTileBlueprint->_icon, &ScreenOverlayTileSpawner::SpawnDefenceTile);
    }
    if (spawner._collectionTileType != TileType::Blank) {
        _collectionPanel =
            AddOption(spawner._collectionTileBlueprint->_icon, &ScreenOverlayTileSpawner::SpawnCollectionTile);
    }
}

void ScreenOverlayTileSpawner::OnExitScreen() {
    _tile = nullptr;
    GamePopup::OnExitScreen();
}

// Copies the option template under the safe rectangle and ties its button to the given member
// function of this popup.
Ref<engine::SceneObject> ScreenOverlayTileSpawner::AddOption(Ref<engine::Texture> icon,
                                                             void (ScreenOverlayTileSpawner::*spawn)()) {
    const Ref<TileSpawnerOption> option =
        engine::Instantiate(*_tileSpawnerOption, {.parent = _pScreenSafeRect()->GetTransform()});
    layout::SetSprite(option->_spawnerIconImg, icon);
    option->_spawnerButton->OnClick.Subscribe(this, spawn);
    return option->Owner();
}

void ScreenOverlayTileSpawner::ClearSpawnOptions() {
    layout::DestroyChildren(_pScreenSafeRect()->GetTransform());
}

void ScreenOverlayTileSpawner::SpawnMovementTile() {
    // The spawn comes before OnBtnSpawn, which ends the offer and so leads to the exit that clears
    // _tile.
    if (_tile) _tileSpawner->SpawnTile(SpawnType::Movement, _tileSpawner->_movementTileType, *_tile, false);
    OnBtnSpawn();
}

void ScreenOverlayTileSpawner::SpawnDefenceTile() {
    if (_tile) _tileSpawner->SpawnTile(SpawnType::Defence, _tileSpawner->_defenceTileType, *_tile, false);
    OnBtnSpawn();
}

void ScreenOverlayTileSpawner::SpawnCollectionTile() {
    if (_tile) _tileSpawner->SpawnTile(SpawnType::Collection, _tileSpawner->_collectionTileType, *_tile, false);
    OnBtnSpawn();
}

void ScreenOverlayTileSpawner::OnBtnSpawn() {
    PlayClick();
    // Set before the offer stops, so a reopening that follows at once already meets the cooldown.
    _showCooldownTime = engine::time::SinceStart() + COOLDOWN_SECONDS;
    if (_tile) _tile->StopPurchasing();
}
