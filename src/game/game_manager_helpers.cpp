/*
 * Creates helpers, enrols them in the crew and answers questions about who is free or working.
 * Enrolment has two halves: AddHelperToRaft gives the helper's nav agent to the raft, and
 * AddHelper puts the character on _helpersWithPlayer and tells listeners. The ways of gaining a
 * helper combine these differently, and most of the queries read that same list, so a helper who
 * misses the second half is not counted by them.
 */
#include <algorithm>

#include "audio/sound/audio_helper.h"
#include "characters/helper/helper.h"
#include "characters/helper/helper_assigner.h"
#include "engine/core/log.h"
#include "engine/math/random.h"
#include "engine/navigation/nav_agent.h"
#include "engine/scene/scene.h"
#include "game/game_manager.h"
#include "game/voyage/raft.h"
#include "game/voyage/raft_wheel.h"
#include "game/world/safe_haven.h"
#include "raft/stations/jet_engine.h"
#include "raft/tiles/tile.h"
#include "ui/hud/screen_game.h"

using engine::Ref;
using engine::Vec3;
using EBehaviour = BehaviourBase::EBehaviour;

namespace {

constexpr float SPAWN_SCATTER = 0.618f * GlobalDefines::TILE_SIZE;
constexpr float SPAWN_EFFECT_SECONDS = 5;

// Passes null through, so the finders below can hand over a failed search unchecked.
Ref<CharacterBase> CharacterOf(Ref<engine::NavAgent> agent) {
    return agent ? agent->GetComponent<CharacterBase>() : nullptr;
}

}  // namespace

// Needs a player, whose position is the starting point. Without the effect the helper appears
// exactly there; with it, both are moved to one random point within 0.618 of a tile.
Ref<CharacterBase> GameManager::SpawnHelper(bool spawnFX) {
    engine::Placement placement{.position = _player->GetTransform().Position(), .rotation = engine::Quat()};
    if (spawnFX) {
        *placement.position += SPAWN_SCATTER * engine::random::InsideUnitSphere();
        const auto effect = engine::Instantiate(*_spawnHelperFX, placement);
        // Two draws added to 1 give a scale between 1 and 3, most often near 2: draws of 0.3 and
        // 0.9 make 2.2.
        effect->GetTransform().SetLocalScale(Vec3(1 + engine::random::Value() + engine::random::Value()));
        engine::Destroy(effect, SPAWN_EFFECT_SECONDS);
    }
    return engine::Instantiate(*_helperPrefab, placement)->GetComponent<CharacterBase>();
}

void GameManager::AddHelperToRaft(Ref<CharacterBase> helper, bool persistent) {
    _raft->AddAgent(helper->_pNavMeshAgent(), persistent);
}

// The agent joins the raft before the behaviour that moves it about there begins.
void GameManager::PutToRoam(Ref<CharacterBase> helper) {
    AddHelperToRaft(helper, true);
    helper->TryStartBehaviour(EBehaviour::HELPER_MOVE_ON_RAFT);
}

void GameManager::AddHelper(Ref<CharacterBase> character) {
    ScreenGame::_pInstance()->PulseHelpers();
    _helpersWithPlayer.push_back(character);
    // Raised after the helper is on the list, so listeners that count the crew see the new number.
    _OnHelpersChanged.Raise();
}

// A null helper adds nobody but can still end the stop at the haven. Unlike EnlistHelper, this
// starts no roaming behaviour.
void GameManager::OnSaveHelper(Ref<CharacterBase> helper) {
    if (helper) {
        _instance->AddHelperToRaft(helper, true);
        AddHelper(helper);
        _raft->OnSaveHelper(helper);
    }
    // Only from a stop at the haven: a late survivor must not cut short a rescue that has begun meanwhile.
    if (_gameState == EGameState::SAFE_HAVEN && _currentSafeHaven &&
        _currentSafeHaven->_pState() == SafeHaven::EState::SAVE_HELPER) {
        SwitchGameState(EGameState::MOVE_RAFT);
    }
}

void GameManager::EnlistHelper(Ref<CharacterBase> helper) {
    PutToRoam(helper);
    AddHelper(helper);
    _raft->OnSaveHelper(helper);
}

void GameManager::CheatAddHelperToRaft() {
    EnlistHelper(SpawnHelper(false));
}

void GameManager::AddExtraHelpers(int amount) {
    _instance->StartRoutine(_instance->AddHelpersScene(amount));
}

engine::Routine GameManager::AddHelpersScene(int numHelpersToAdd) {
    co_await engine::Seconds(1);
    for (int i = 0; i < numHelpersToAdd; ++i) {
        AudioHelper::PlaySfx(GlobalDefines::AUDIO_SFX_ASSIGN);
        const Ref<CharacterBase> helper = SpawnHelper(true);
        PutToRoam(helper);
        AddHelper(helper);
        co_await engine::Seconds(0.75f);
    }
}

// Takes the first match in list order, not the nearest. At home the whole raft crew is searched,
// elsewhere only those with the player. The result is null and the return false when nobody is
// roaming or the match is not a Helper.
bool GameManager::TryGetFreeHelper(Ref<Helper>& helper) {
    const Refs<CharacterBase>& crew = IsAtHomeSafeArea() ? _pRaft()->_pHelpersOnRaft() : _helpersWithPlayer;
    const auto found = std::ranges::find_if(crew, [](const Ref<CharacterBase>& each) {
        return each && each->GetBehaviour() == EBehaviour::HELPER_MOVE_ON_RAFT;
    });
    helper = found == crew.end() ? nullptr : found->As<Helper>();
    return static_cast<bool>(helper);
}

// Free here means having no work tile, a looser test than in TryGetFreeHelper, so a positive count
// does not promise that one can be fetched.
int GameManager::GetNumFreeHelpers() {
    return static_cast<int>(std::ranges::count_if(
        _helpersWithPlayer, [](const Ref<CharacterBase>& helper) { return helper && !helper->_pWorkTile(); }));
}

// Expects a real tile. A null one would match any helper who has no work tile.
bool GameManager::IsHelperWorkingTile(Ref<Tile> tile) {
    return std::ranges::any_of(
        _helpersWithPlayer, [&](const Ref<CharacterBase>& helper) { return helper && helper->_pWorkTile() == tile; });
}

// Compares heads with unlocked tiles that hold an assigner, wherever it sits among their children.
// Three helpers for four such tiles gives true, four for four gives false.
bool GameManager::IsHelperRequiredOnRaft() {
    return std::ssize(_helpersWithPlayer) < std::ranges::count_if(
                                                _tiles,
                                                [](const Ref<Tile>& tile) {
                                                    return tile->_pIsUnlocked() &&
                                                           tile->GetComponentInChildren<HelperAssigner>();
                                                });
}

// The player is judged by behaviour, a helper by whether their wheel is spinning. Leaving out the
// caller lets a character ask whether the raft would still be driven without them.
bool GameManager::IsAnyOtherCharacterPoweringRaft(Ref<CharacterBase> requestingCharacter) {
    if (_player && _player != requestingCharacter && _player->GetBehaviour() == EBehaviour::POWERING_WHEEL) return true;
    return std::ranges::any_of(_helpersWithPlayer, [&](const Ref<CharacterBase>& helper) {
        return helper && helper != requestingCharacter && helper->_pRaftWheel() &&
               helper->_pRaftWheel()->_pState() == RaftWheel::EState::SPIN;
    });
}

// An unlocked tile with an engine is enough; whether the engine is running is not asked.
bool GameManager::IsAnyJetEnginePoweringRaft() {
    return _raft && std::ranges::any_of(_tiles, [](const Ref<Tile>& tile) {
               return tile->_pIsUnlocked() && tile->GetComponent<JetEngine>();
           });
}

// This helper goes to the raft as not persistent and is never put on _helpersWithPlayer, so counts
// made from that list leave them out.
void GameManager::SpawnHelperInTownHall() {
    const Ref<Helper> helper = SpawnHelper(false).As<Helper>();
    helper->EnterTownHall();
    AddHelperToRaft(helper, false);
}

Ref<CharacterBase> GameManager::FindInactiveHelperOnRaft() const {
    return CharacterOf(_raft->GetFirstHelperAgentInactive());
}

// Logs an error when none is found, where the inactive search returns null quietly.
Ref<CharacterBase> GameManager::FindActiveHelperOnRaft() const {
    const Ref<engine::NavAgent> agent = _raft->GetFirstHelperAgent();
    if (!agent) engine::LogError("FindActiveHelperOnRaft, agent = NULL");
    return CharacterOf(agent);
}

bool GameManager::TryGetValidPositionOnNavMesh(Vec3 fromPos, float maxDistance, std::uint32_t layer, Vec3& validPos) {
    const std::optional<Vec3> found = engine::navigation::SamplePosition(fromPos, maxDistance, layer);
    if (!found) {
        engine::LogWarning("{} GetValidPositionOnNavMesh - Unable to find a valid position on NavMesh",
                           DEBUG_LOG_PREFIX);
    }
    // On failure the position becomes the origin, which looks like a real place, so callers must
    // go by the returned flag.
    validPos = found.value_or(Vec3(0));
    return found.has_value();
}
