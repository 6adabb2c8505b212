/*
 * Lays terrain along z ahead of the player and recycles what falls behind. Init puts down a start
 * piece and three pooled sections, then starts Stream, which polls the player's distance and swaps
 * the oldest section for a new one at the far end. Once the newest section reaches _zResetPos, the
 * registered members are all moved back by that much, with _currentZPos and the cameras following.
 * The member list and the two events are static, so members register without needing an instance.
 */
#include "game/world/world_manager.h"

#include "characters/character_base.h"
#include "engine/core/log.h"
#include "engine/reflection/type_of.h"
#include "engine/scene/scene.h"
#include "game/game_manager.h"
#include "game/hud_cues.h"

ENGINE_REGISTER(WorldManager);

using engine::Ref;
using engine::Routine;
using engine::Vec3;
using EGameState = GameManager::EGameState;

namespace {

constexpr const char* LOG_PREFIX = "[WorldManager] ";
constexpr int SECTION_COUNT = 3;
constexpr float POLL_SECONDS = 0.5f;

Vec3 PlayerPosition() {
    return GameManager::_pPlayer()->GetTransform().Position();
}

/// In these the player is in a helicopter, and says nothing about where the raft is.
bool IsPlayerAway(EGameState state) {
    return !GameManager::_pPlayer() || state == EGameState::OPENING_CUTSCENE ||
           state == EGameState::HELICOPTER_ARRIVE_HOME_SAFE_AREA ||
           state == EGameState::HELICOPTER_LEAVE_HOME_SAFE_AREA;
}

}  // namespace

void WorldManager::OnCreate() {
    VeltoMonoSingleton::OnCreate();
    if (GameManager::_pIsInitialised() && !GameManager::IsAtHomeSafeArea()) {
        Init();
    } else {
        GameManager::_OnInitialised.Subscribe(this, &WorldManager::Init);
    }
}

// The list and the events are static and outlive this object, so they are emptied here, or the
// next manager would start with members and listeners of the old one.
void WorldManager::OnDestroy() {
    VeltoMonoSingleton::OnDestroy();
    _worldResetMembers.clear();
    _OnWorldResetBegin.Clear();
    _OnWorldResetEnd.Clear();
}

void WorldManager::RegisterWorldResetMember(Ref<IWorldResetMember> member) {
    // A member listed twice would be shifted twice in one reset.
    if (std::ranges::count(_worldResetMembers, member) == 0) _worldResetMembers.push_back(member);
}

void WorldManager::UnRegisterWorldResetMember(Ref<IWorldResetMember> member) {
    std::erase(_worldResetMembers, member);
}

void WorldManager::Init() {
    engine::LogMessage("{} Init", LOG_PREFIX);
    _startTerrain = engine::Instantiate(*GameManager::_pCurrentBiomeParams()._startTerrain,
                                        {.position = Vec3(0, GROUND_LEVEL, -_terrainSize), .rotation = engine::Quat()});
    for (int i = 0; i < SECTION_COUNT; ++i) SpawnSection(static_cast<float>(i) * _terrainSize);
    StartRoutine(Stream());
}

void WorldManager::SpawnSection(float z) {
    _currentZPos = z;
    const Ref<engine::SceneObject> section = GameManager::_pCurrentBiomeParams().AllocateFromPool();
    section->GetTransform().SetPosition({0, GROUND_LEVEL, z});
    _activeTerrainSections.push_back(section);
}

// The section goes back before SpawnSection allocates the next. The start piece lies behind
// section zero and goes with the first section removed.
void WorldManager::RemoveOldestSection() {
    GameManager::_pCurrentBiomeParams().ReturnToPool(_activeTerrainSections.front());
    _activeTerrainSections.pop_front();
    engine::Destroy(_startTerrain);
}

Routine WorldManager::Stream() {
    co_await engine::EndOfFrame();
    co_await engine::EndOfFrame();
    hud_cues::ClearBlack();

    while (true) {
        const EGameState state = GameManager::_pGameState();
        if (IsPlayerAway(state)) {
            co_await engine::NextFrame();
            continue;
        }
        // Ends streaming for good, since only Init starts this routine.
        if (state == EGameState::HELICOPTER_RESCUE || state == EGameState::HOME_SAFE_AREA) co_return;

        const Vec3 oldest = _activeTerrainSections.front()->GetTransform().Position();
        // Compares squares, so the swap comes at about 0.71 of a section's length. With a size of
        // 100 and sections at 0, 100 and 200, a player at z 71 makes the one at 0 go and a new one
        // appear at 300.
        if (engine::LengthSquared(oldest - PlayerPosition()) >= _terrainSize * _terrainSize / 2) {
            RemoveOldestSection();
            SpawnSection(_currentZPos + _terrainSize);
        }
        if (_currentZPos >= _zResetPos) ResetWorld();
        co_await engine::Seconds(POLL_SECONDS);
    }
}

void WorldManager::ResetWorld() {
    engine::LogMessage("{} ResetWorld", LOG_PREFIX);
    StartRoutine(ShiftWorld());
}

Routine WorldManager::ShiftWorld() {
    _OnWorldResetBegin.Raise();
    const Vec3 before = PlayerPosition();
    // Walks a copy, so a member may register or unregister during its callback without breaking
    // the loop.
    for (const Ref<IWorldResetMember>& member : std::vector(_worldResetMembers)) {
        if (member) member->ResetWorldPosition(_zResetPos);
    }
    // This is a plain number and no member, so it has to follow by hand. With a reset at 300 and a
    // size of 100, the newest section goes from 300 to 0 and the next one spawns at 100.
    _currentZPos -= _zResetPos;
    // Uses the distance the player really moved, so the cameras keep their place relative to the
    // player.
    GameManager::WarpCameras(PlayerPosition() - before);
    co_await engine::EndOfFrame();
    _OnWorldResetEnd.Raise();
}
