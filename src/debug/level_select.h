#pragma once

#include <vector>

#include "engine/scene/component.h"
#include "game/game_manager.h"

/// Builds the debug page "Levels", whose buttons jump straight to a level. The game-flow manager hands it the biomes
/// as it starts.
class LevelSelect : public engine::Component {
public:
    static constexpr const char* DEBUG_LOG_PREFIX = "[LevelSelect] ";
    static constexpr const char* MENU_NAME = "Levels";

    /// Once: a button for each biome after home's, labelled with the biome and its number. The level that a button
    /// loads comes from the game's shuffled order, so its biome may differ from the label.
    void Init(const std::vector<GameManager::BiomeParams>& biomeParams);

private:
    static void JumpToLevel(int levelIndex);

    bool _initialised = false;

    BOOST_DESCRIBE_CLASS(LevelSelect, (engine::Component), (), (), ())
};
