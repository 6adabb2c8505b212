/*
 * Starts the whole game for a test and moves its player about. Construction returns once the game
 * is initialised, which is earlier than the player having control. A wait that runs out throws, so
 * a test stops there and not at some later check.
 */
#include "support/game_fixture.h"

#include "characters/character_base.h"
#include "engine/navigation/nav_agent.h"
#include "game/game_manager.h"
#include "game/voyage/raft.h"
#include "ui/hud/screen_game.h"

namespace test {

// The comma makes PoseAsDevice run before the engine is constructed from the config.
Game::Game(engine::EngineConfig config) : TestEngine((PoseAsDevice(false), std::move(config))) {
    if (!RunUntil(GameManager::_pIsInitialised)) throw std::runtime_error("The game did not start");
}

void Game::RunUntilInControl() {
    const auto isInControl = [] {
        // The order matters: the screen and the player are asked for only once the game is
        // initialised.
        return GameManager::_pIsInitialised() && ScreenGame::_pInstance()->_pIsShowing() &&
               GameManager::_pPlayer()->GetBehaviour() == BehaviourBase::EBehaviour::PLAYER_MOVE_ON_RAFT;
    };
    if (!RunUntil(isInControl, 60)) throw std::runtime_error("The player never got control");
    Step();
}

void Game::PlacePlayer(engine::Vec3 onRaft) {
    GameManager::_pPlayer()->_pNavMeshAgent()->Warp(GameManager::_pRaft()->GetTransform().TransformPoint(onRaft));
}

void Game::Walk(engine::Vec2 axes, float seconds) {
    // Putting the finger down and lifting it can take a frame each, on top of `seconds`.
    finger.Push(axes);
    Run(seconds);
    finger.Release();
}

}  // namespace test
