/*
 * Reads the game's shared state for the tutorial scripts and wraps some of these tests as waits
 * they can co_await. Nothing is stored here, so each call reflects the state at that moment.
 */
#pragma once

#include "characters/character_base.h"
#include "game/game_manager.h"
#include "game/world/safe_haven.h"
#include "raft/economy/resource_manager.h"

/// What the tutorial's scripts keep asking and waiting for.
namespace tutorial {

using EBehaviour = BehaviourBase::EBehaviour;
using EGameState = GameManager::EGameState;

inline bool IsState(EGameState state) {
    return GameManager::_pGameState() == state;
}

// False while there is no player, so waits built on it simply go on.
inline bool IsPlayerDoing(EBehaviour behaviour) {
    const auto player = GameManager::_pPlayer();
    return player && player->GetBehaviour() == behaviour;
}

inline int Wood() {
    return ResourceManager::Count(GlobalDefines::EResourceType::WOOD);
}

// No haven counts as cleared, so a script cannot get stuck on one that is gone.
inline bool IsHavenCleared() {
    const auto haven = GameManager::_pCurrentSafeHaven();
    return !haven || haven->_pIsAllResourcesCollected();
}

// Needs a current haven; call it only while docked at one.
inline engine::Vec3 HavenPosition() {
    return GameManager::_pCurrentSafeHaven()->GetTransform().Position();
}

inline engine::Wait UntilState(EGameState state) {
    // Captured by value, because the wait outlives this call.
    return engine::Until([state] { return IsState(state); });
}

inline engine::Wait UntilPlayerDoes(EBehaviour behaviour) {
    return engine::Until([behaviour] { return IsPlayerDoing(behaviour); });
}

inline engine::Wait UntilLevelIsBuilt() {
    return engine::Until([] { return !GameManager::_pTiles().empty() && GameManager::_pPlayer(); });
}

}  // namespace tutorial
