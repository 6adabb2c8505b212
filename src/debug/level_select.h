#pragma once

#include <memory>
#include <vector>

#include "engine/scene/component.h"
#include "game/game_manager.h"

class VeltoDebugMenu;

/// Builds the debug page "Levels", whose buttons jump straight to a level. The game-flow manager hands it the biomes
/// as it starts. The page leaves the menu with its component, so that each game scene lists its own once.
class LevelSelect : public engine::Component {
public:
    static constexpr const char* DEBUG_LOG_PREFIX = "[LevelSelect] ";
    static constexpr const char* MENU_NAME = "Levels";

    /// Once: a button for each biome after home's, labelled with the biome and its number. The level that a button
    /// loads comes from the game's shuffled order, so its biome may differ from the label.
    void Init(const std::vector<GameManager::BiomeParams>& biomeParams);

private:
    void OnDestroy() override;
    static void JumpToLevel(int levelIndex);

    bool _initialised = false;
    std::shared_ptr<VeltoDebugMenu> _page;

    BOOST_DESCRIBE_CLASS(LevelSelect, (engine::Component), (), (), ())
};
