#pragma once

#include "engine/canvas/controls/button.h"
#include "ui/layout_parts.h"
#include "ui/popups/game_popup.h"

class Tile;
class TileSpawner;

/// One choice of the tile spawner popup.
class TileSpawnerOption : public engine::Component {
public:
    static constexpr const char* DEBUG_LOG_PREFIX = "[TileSpawnerOption] ";

    engine::Ref<engine::Image> _spawnerIconImg;
    engine::Ref<engine::Button> _spawnerButton;

private:
    BOOST_DESCRIBE_CLASS(TileSpawnerOption, (engine::Component), (_spawnerIconImg, _spawnerButton), (), ())
};

/// Lets the player choose what to build on a slot. The slot sets itself and its spawner before opening the popup.
/// The options are made under the safe rectangle, which holds nothing else.
class ScreenOverlayTileSpawner : public GamePopupOf<ScreenOverlayTileSpawner> {
public:
    static constexpr const char* DEBUG_LOG_PREFIX = "[ScreenOverlayTileSpawner] ";

    engine::Ref<Tile> _pTile() const { return _tile; }
    void _pTile(engine::Ref<Tile> tile) { _tile = tile; }
    engine::Ref<TileSpawner> _pTileSpawner() const { return _tileSpawner; }
    void _pTileSpawner(engine::Ref<TileSpawner> spawner) { _tileSpawner = spawner; }

    void SpawnMovementTile();
    void SpawnDefenceTile();
    void SpawnCollectionTile();
    /// Both stop the slot's offer, which closes the popup, and keep it closed for a second.
    void OnBtnSpawn();
    void OnEndSpawn() { OnBtnSpawn(); }
    void ClearSpawnOptions();

private:
    void OnShowScreen() override;
    void OnExitScreen() override;
    engine::Ref<engine::SceneObject> AddOption(engine::Ref<engine::Texture> icon,
                                               void (ScreenOverlayTileSpawner::*spawn)());

    engine::Ref<TileSpawnerOption> _tileSpawnerOption;
    engine::Ref<engine::SceneObject> _movementPanel;
    engine::Ref<engine::SceneObject> _defencePanel;
    engine::Ref<engine::SceneObject> _collectionPanel;
    double _showCooldownTime = 0;
    engine::Ref<Tile> _tile;
    engine::Ref<TileSpawner> _tileSpawner;

    BOOST_DESCRIBE_CLASS(ScreenOverlayTileSpawner, (GamePopup), (), (), (_tileSpawnerOption))
};
