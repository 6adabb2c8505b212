#pragma once

#include <boost/describe.hpp>

#include "engine/engine.h"

namespace test {

/// Progress to start from. The defaults are the start of the fourth level, past both tutorials and their hints.
struct PreparedSave {
    int stage = 3;
    /// 1 to 4, and 1 to 5. Both are ignored at home.
    int biome = 1;
    int raft = 1;
    bool atHome = false;
    /// At home: about to land there.
    bool isArriving = false;
    int wood = 0;
    int metal = 0;
    int rope = 0;
    int coins = 0;
    int helpers = 0;
    int survivorsAtHome = 5;
    /// Rescued on this level so far.
    int rescued = 0;
    int tutorialStage = 9;
    int homeTutorialStage = 6;
    /// Otherwise only those that the home tutorial gives.
    bool ownsEveryBlueprint = false;

    /// The game's configuration, with a load hook that writes this save before the first scene.
    engine::EngineConfig Config() const;
};
BOOST_DESCRIBE_STRUCT(PreparedSave, (),
                      (stage, biome, raft, atHome, isArriving, wood, metal, rope, coins, helpers, survivorsAtHome,
                       rescued, tutorialStage, homeTutorialStage, ownsEveryBlueprint))

/// Makes the machine look the same wherever the game runs, and either weak or strong.
void PoseAsDevice(bool isLowFidelity);

}  // namespace test
