#pragma once

#include "app/game_config.h"
#include "support/finger.h"
#include "support/prepared_save.h"
#include "support/test_engine.h"

namespace test {

/// The whole game, booted on this test's data folder and run until its level is initialised.
///
///     test::Game game({.raft = 2, .wood = 30});
///     game.PlacePlayer({0, 0, 2});
///     game.Walk({0, 1}, 2);
class Game : public TestEngine {
public:
    /// From whatever the data folder holds: nothing, for a new game, or what an earlier process left.
    static Game AsSaved() { return Game(GameConfig()); }
    explicit Game(const PreparedSave& save = {}) : Game(save.Config()) {}

    /// Runs until the player is walking on deck and the stick is live.
    void RunUntilInControl();
    /// Puts the player down at a place on the raft.
    void PlacePlayer(engine::Vec3 onRaft);
    /// Holds the stick for a while, and lets go.
    void Walk(engine::Vec2 axes, float seconds);

    Finger finger{[this] { Step(); }};

private:
    explicit Game(engine::EngineConfig config);
};

}  // namespace test
