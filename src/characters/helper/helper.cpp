/*
 * Sets up a helper and keeps what its behaviours share: the props it carries, its walking speed
 * and its stay in the town hall. OnCreate puts the props away, registers the behaviours and notes
 * the normal speed. From then on the behaviours drive it through the toggles and speed methods,
 * while OnBehaviourFinish sends a helper that has just been saved off to roam. EnterTownHall and
 * ExitTownHall are a pair: the first hides the whole object and sets a leaving time, the second
 * brings it back.
 */
#include "characters/helper/helper.h"

#include "characters/helicopter_behaviours.h"
#include "characters/helper/free_behaviours.h"
#include "characters/helper/jobs/behaviour_helper_work_armory.h"
#include "characters/helper/jobs/behaviour_helper_work_wheel.h"
#include "characters/helper/jobs/farm_jobs.h"
#include "characters/helper/jobs/tending_jobs.h"
#include "characters/helper/left_for_dead_behaviours.h"
#include "characters/jump_behaviours.h"
#include "characters/opening_behaviours.h"
#include "engine/canvas/image.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/math/random.h"
#include "engine/reflection/enum_text.h"
#include "engine/reflection/type_of.h"
#include "engine/render/effects/particle_system.h"
#include "game/game_manager.h"
#include "game/voyage/home_raft.h"
#include "game/world/safe_haven.h"
#include "raft/stations/town_hall.h"

namespace {

constexpr float FAST_WALK = 1.5f;
constexpr float MIN_TOWN_HALL_SECONDS = 1;
/// Each of two random draws adds up to this much.
constexpr float TOWN_HALL_DAWDLE_SECONDS = 1.618f;
constexpr int BAT_DAMAGE = 1;

// A prop that is not set is passed over, so callers need no check of their own.
void Show(engine::Ref<engine::SceneObject> prop, bool isShown) {
    if (prop) prop->SetActive(isShown);
}

}  // namespace

ENGINE_REGISTER(Helper);

void Helper::OnCreate() {
    CharacterBase::OnCreate();
    _safeHaven = GetComponentInParents<SafeHaven>();
    ToggleProgressDial(false);
    // If there is a bat, this one call hides the axe, the hammer and the jacket as well.
    ToggleBatActive(false);
    ToggleHelpActive(false);
    ToggleWorldResetPause(true);
    AddBehaviours();
    // Noted once, so that WalkFastSpeed works from the normal speed and calling it twice does not
    // add up: 4 becomes 6, and stays 6.
    _baseMoveSpeed = _moveSpeed;
}

void Helper::AddBehaviours() {
    InitialiseAndAddBehaviour<BehaviourHelperWaitingToBeSaved>(false);
    InitialiseAndAddBehaviour<BehaviourHelperSave>(false);
    InitialiseAndAddBehaviour<BehaviourHelperMoveOnRaft>(true);
    InitialiseAndAddBehaviour<BehaviourHelperWorkClaw>(true);
    InitialiseAndAddBehaviour<BehaviourHelperWorkWheel>(true);
    InitialiseAndAddBehaviour<BehaviourHelperWorkLeafTrap>(true);
    InitialiseAndAddBehaviour<BehaviourHelperWorkHBDTrap>(true);
    InitialiseAndAddBehaviour<BehaviourHelperWorkWoodFarm>(true);
    InitialiseAndAddBehaviour<BehaviourHelperWorkRopeFarm>(true);
    InitialiseAndAddBehaviour<BehaviourHelperWorkMetalFarm>(true);
    InitialiseAndAddBehaviour<BehaviourHelperLeftForDead>(true);
    InitialiseAndAddBehaviour<BehaviourHelperLeftForDeadOnSafeHaven>(true);
    InitialiseAndAddBehaviour<BehaviourRescued>(true);
    InitialiseAndAddBehaviour<BehaviourHelperWorkArmory>(true);
    InitialiseAndAddBehaviour<BehaviourHelperOpeningCutScene>(false);
    InitialiseAndAddBehaviour<BehaviourPlayerJumpToRaft>(false);
    InitialiseAndAddBehaviour<BehaviourBoardHelicopter>(true);
}

void Helper::OnBehaviourStart(EBehaviour behaviour) {
    CharacterBase::OnBehaviourStart(behaviour);
    engine::LogMessage("{0} OnBehaviourStart :: {1}", DEBUG_LOG_PREFIX, engine::ToText(behaviour));
}

// Only the opening scene and the rescue lead on to roaming here. After any other behaviour this
// method starts nothing.
void Helper::OnBehaviourFinish(EBehaviour behaviour) {
    CharacterBase::OnBehaviourFinish(behaviour);
    if (behaviour == EBehaviour::HELPER_OPENING_CUT_SCENE || behaviour == EBehaviour::HELPER_SAVE) {
        TryStartBehaviour(EBehaviour::HELPER_MOVE_ON_RAFT);
    }
}

// Hides the other tools even when isActive is false, so putting the bat away also clears an axe or
// hammer. Without a bat the call changes nothing at all.
void Helper::ToggleBatActive(bool isActive) {
    if (!_bat) return;
    Show(_jacket, false);
    Show(_axe, false);
    Show(_hammer, false);
    Show(_bat, isActive);
}

// As with the bat, the other tools go whatever isActive says. When changing tools, put the old one
// away before showing the new one, or the second call hides both.
void Helper::ToggleAxeActive(bool isActive) {
    if (!_axe) return;
    Show(_bat, false);
    Show(_hammer, false);
    Show(_axe, isActive);
    Show(_jacket, isActive);
}

void Helper::ToggleHammerActive(bool isActive) {
    if (!_hammer) return;
    Show(_bat, false);
    Show(_axe, false);
    Show(_hammer, isActive);
    Show(_jacket, isActive);
}

void Helper::ToggleJacketActive(bool isActive) {
    Show(_jacket, isActive);
}

void Helper::ToggleHelpActive(bool isActive) {
    Show(_help, isActive);
}

void Helper::DropTrapLeaves(bool drop) {
    Show(_leavesDropPfx, drop);
}

void Helper::WalkFastSpeed() {
    _moveSpeed = _baseMoveSpeed * FAST_WALK;
}

void Helper::EnterTownHall() {
    _isAtTownhall = true;
    // Stays true after the helper comes out, which keeps ShouldGoTownHall from sending it in
    // again.
    _hasVisitedTownHall = true;
    ToggleNavAgent(false);
    Owner().SetActive(false);

    float dawdle = engine::random::Value();
    dawdle += engine::random::Value();
    const auto now = static_cast<float>(engine::time::SinceStart());
    // The stay is 1 to about 4.2 seconds before rounding, and the sum of two draws favours the
    // middle. Entering at 100 with draws of 0.5 and 0.5 gives 102.618, stored as 103. Rounding can
    // shift the moment by up to half a second either way.
    _timeToLeaveTownHall = engine::RoundToInt(now + MIN_TOWN_HALL_SECONDS + dawdle * TOWN_HALL_DAWDLE_SECONDS);
}

void Helper::ExitTownHall() {
    _isAtTownhall = false;
    ToggleNavAgent(true);
    // Moved to the entrance before the object is shown, so that it does not appear for a moment
    // where it went in.
    _navMeshAgent->Warp(TownHallEntrance());
    Owner().SetActive(true);
}

// Nothing along this chain is checked: the current raft must be a HomeRaft with a town hall that
// has an entrance.
engine::Vec3 Helper::TownHallEntrance() {
    return GameManager::_pRaft().As<HomeRaft>()->_pTownHall()->GetEntranceObj()->GetTransform().Position();
}

void Helper::TakeDamage(int damage, engine::Ref<CharacterBase> attacker) {
    CharacterBase::TakeDamage(damage, attacker);
    engine::LogMessage("{} Take Damage", DEBUG_LOG_PREFIX);
}

void Helper::OnAttack() {
    // An enemy still reeling from a hit is not hit again, so swings that come too fast do no extra
    // damage. The armory job sets _enemy for a fight and clears it afterwards.
    if (_enemy && _enemy->GetBehaviour() != EBehaviour::TAKE_DAMAGE) _enemy->TakeDamage(BAT_DAMAGE, this);
}

void Helper::Kill() {
    if (!_deathPfx) return;
    // Detached first, so that the effect stays in place and visible whatever becomes of the
    // helper.
    _deathPfx->GetTransform().SetParent(nullptr);
    _deathPfx->SetActive(true);
}
