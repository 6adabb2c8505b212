/*
 * Shows the building for the current level and keeps helpers walking the deck. Two routines do the
 * work: one starts with the object and tries to send out a helper every half second, the other
 * plays a level-up when ConfigureForLevel asks for it. Both the building and its entrance follow
 * from _level, which counts from 1 while the lists count from 0.
 */
#include "raft/stations/town_hall.h"

#include "audio/sound/audio_helper.h"
#include "characters/helper/helper.h"
#include "engine/core/time.h"
#include "engine/math/random.h"
#include "engine/reflection/type_of.h"
#include "game/game_manager.h"
#include "game/object_pool.h"
#include "game/voyage/raft.h"
#include "ui/effects/react_bounce.h"
#include "utilities/object_extensions.h"

using EBehaviour = BehaviourBase::EBehaviour;

namespace {

constexpr float SECONDS_BEFORE_LEVEL_UP = 0.5f;
constexpr float SECONDS_TO_ADMIRE = 1.5f;
/// Bigger buildings wobble more slowly.
constexpr float BOUNCE_SLOWING_PER_LEVEL = 0.05f;
constexpr float COIN_SCATTER_RADIUS = 2.674f;
constexpr float COIN_STACK_STEP = 0.125f;
constexpr float SECONDS_BETWEEN_OUTINGS = 0.5f;

}  // namespace

ENGINE_REGISTER(TownHall);

void TownHall::OnStart() {
    StartRoutine(KeepHelpersRoaming());
}

engine::Routine TownHall::KeepHelpersRoaming() {
    while (true) {
        co_await engine::Seconds(SECONDS_BETWEEN_OUTINGS);
        SendOutHelper();
    }
}

void TownHall::SendOutHelper() {
    Raft& raft = *GameManager::_pRaft();
    // The raft's own count sets the limit. It goes up below only if the helper really starts to
    // walk.
    if (raft._helpersRoamingHomeRaftCount >= GlobalDefines::HELPER_ROAM_HOME_RAFT_COUNT) return;
    const auto helper = GameManager::_pInstance()->FindInactiveHelperOnRaft().As<Helper>();
    if (!helper || engine::time::SinceStart() <= helper->_pLeaveTownHallTime()) return;
    helper->ExitTownHall();
    // Keeps the number indoors right: with one helper made and 3 not made, 4 are inside. After one
    // leaves and another is made, 2 are not made and one is, which gives 3.
    if (_residentsNotMade > 0) {
        --_residentsNotMade;
        GameManager::_pInstance()->SpawnHelperInTownHall();
    }
    if (helper->TryStartBehaviour(EBehaviour::HELPER_MOVE_ON_RAFT)) ++raft._helpersRoamingHomeRaftCount;
}

engine::Ref<engine::SceneObject> TownHall::GetEntranceObj() const {
    // Level 0 uses the first entrance, and a level past the end uses the last. The list needs at
    // least one entry, or at() throws.
    return _entrance.at(engine::Clamp<int>(_level - 1, 0, std::ssize(_entrance) - 1));
}

void TownHall::ConfigureForLevel(int level, bool anim) {
    // Set at once, even when the building changes half a second later. LevelUp reads it after its
    // wait, so a newer level set meanwhile is the one shown.
    _level = level;
    if (anim) {
        StartRoutine(LevelUp());
    } else {
        ShowBuilding();
    }
}

void TownHall::ShowBuilding() const {
    // At level 0 the index sought is -1, which matches nothing, so every building is hidden.
    for (int i = 0; i < std::ssize(_buildingLevels); ++i) _buildingLevels[i]->SetActive(i == _level - 1);
}

engine::Routine TownHall::LevelUp() {
    co_await engine::Seconds(SECONDS_BEFORE_LEVEL_UP);
    ShowBuilding();
    // BounceBuilding and ScatterCoins index their lists with _level - 1 and rely on this test.
    if (_level >= 1 && _level <= std::ssize(_buildingLevels)) {
        BounceBuilding();
        AudioHelper::PlaySfx(GlobalDefines::AUDIO_SFX_CHEST_OPEN);
        ScatterCoins();
    }
    co_await engine::Seconds(SECONDS_TO_ADMIRE);
    const engine::Ref<CharacterBase> helper = GameManager::_pInstance()->FindActiveHelperOnRaft();
    // A farm that lost its helper would never get another.
    if (helper && !helper->_pWorkTile()) helper->TryStartBehaviour(EBehaviour::HELPER_MOVE_ON_RAFT);
}

void TownHall::BounceBuilding() const {
    auto& bounce = Extensions::EnsureComponent<ReactBounce>(*_buildingLevels[_level - 1]);
    bounce.bypassHorizontal = true;
    // Level 1 plays at 0.95 and level 4 at 0.8. The speed would reach zero at level 20.
    bounce.animSpeed = 1 - BOUNCE_SLOWING_PER_LEVEL * static_cast<float>(_level);
    bounce.Bounce(1, true);
}

void TownHall::ScatterCoins() const {
    // A level beyond the reward list gives no coins.
    const int count = _level <= std::ssize(_rewardAmountLevels) ? _rewardAmountLevels[_level - 1] : 0;
    engine::Vec3 base = GetEntranceObj()->GetTransform().Position();
    for (int i = 0; i < count; ++i) {
        engine::Vec3 offset = engine::random::InsideUnitSphere() * COIN_SCATTER_RADIUS;
        // Turns each offset to the negative z side, so no coin lands behind the entrance on that
        // axis.
        offset.z = -std::abs(offset.z);
        ObjectPool::AllocateCoinFromPool(base + offset);
        base.y += COIN_STACK_STEP;
    }
}
