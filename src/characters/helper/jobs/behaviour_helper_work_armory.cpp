/*
 * Runs the armory guard as a state machine. The helper walks to its post, takes up the bat and
 * stands idle until the raft reports a zombie; it then chases, strikes when close, and walks back
 * once the zombie is dead, gone or off the raft. SwitchState does the work of entering a state,
 * while OnUpdate only decides when to leave it. The blows themselves land through
 * Helper::OnAttack, which hits the enemy set here.
 */
#include "characters/helper/jobs/behaviour_helper_work_armory.h"

#include "characters/helper/helper.h"
#include "characters/moves.h"
#include "characters/zombie/zombie.h"
#include "game/game_manager.h"
#include "game/voyage/raft.h"

namespace {

constexpr float FIGHT_TURN_RATE = 10;

}  // namespace

void BehaviourHelperWorkArmory::SwitchState(EState state) {
    _state = state;
    Animator().SetBool(GlobalDefines::ANIM_IS_ATTACKING_WITH_BAT, state == EState::PERFORM_ATTACK);
    Animator().SetBool(GlobalDefines::ANIM_IS_IDLE_WITH_BAT, state == EState::IDLE);
    _helper->ResetAnimatorLocalTransform();
    switch (state) {
        case EState::WALK_TO_ARMORY:
            _targetZombie = nullptr;
            _helper->SetEnemy(nullptr);
            SetPace(Gait::WALK, MOVE_SPEED_NORMAL);
            // Has to follow SetPace, which turns the agent back on.
            return _helper->SetNavAgentDestination(Post());
        case EState::IDLE: return SetPace(Gait::STAND, 0);
        case EState::CHASE_ZOMBIE: return SetPace(Gait::RUN, MOVE_SPEED_CHASE);
        // The enemy is handed over only here, so a swing finds no target before the helper has
        // first come within reach.
        case EState::PERFORM_ATTACK: _helper->SetEnemy(_targetZombie); return SetPace(Gait::STAND, 0);
    }
}

// A speed of 0 also switches the agent off, which leaves the body free to be turned by hand in a
// fight.
void BehaviourHelperWorkArmory::SetPace(float gait, float agentSpeed) const {
    SetGait(gait);
    _helper->ToggleNavAgent(agentSpeed > 0);
    _helper->SetNavAgentSpeed(agentSpeed);
}

void BehaviourHelperWorkArmory::OnUpdate(float deltaTime) {
    if (_state == EState::WALK_TO_ARMORY || _state == EState::IDLE) return UpdateGuard();
    UpdateFight(deltaTime);
}

void BehaviourHelperWorkArmory::UpdateGuard() {
    // Checked on the walk back too, so a new zombie is chased without returning to the post first.
    // Before the first arrival there is no bat and zombies are ignored.
    if (_hasBatEquipped && GameManager::_pRaft()->TryGetClosestZombie(Body().Position(), _targetZombie)) {
        return SwitchState(EState::CHASE_ZOMBIE);
    }
    if (_state != EState::WALK_TO_ARMORY || !_helper->HasArrived()) return;
    _helper->ToggleBatActive(true);
    _hasBatEquipped = true;
    Moves::Face(Body(), Post() - engine::FORWARD);
    SwitchState(EState::IDLE);
}

void BehaviourHelperWorkArmory::UpdateFight(float deltaTime) {
    // The pool can hand a dead zombie out again within a frame, so being alive is not enough.
    const auto zombie = _targetZombie.As<Zombie>();
    if (!zombie || zombie->_pIsDead() || !zombie->_IsOnRaft) return SwitchState(EState::WALK_TO_ARMORY);

    const engine::Vec3 toZombie = zombie->_pPosition() - Body().Position();
    const bool isInReach = glm::length(toZombie) <= ATTACK_RANGE_DIST;
    if (_state == EState::CHASE_ZOMBIE) {
        _helper->SetNavAgentDestination(zombie->_pPosition());
        // Both the straight distance and the agent's own arrival must agree, each with a reach of
        // 3.
        if (isInReach && _helper->HasArrived(ATTACK_RANGE_DIST)) SwitchState(EState::PERFORM_ATTACK);
    } else if (isInReach) {
        // Flattened, so that the helper turns without tilting towards a higher or lower zombie.
        Moves::TurnTowards(Body(), Moves::AtHeight(toZombie, 0), FIGHT_TURN_RATE * deltaTime);
    } else {
        SwitchState(EState::CHASE_ZOMBIE);
    }
}

void BehaviourHelperWorkArmory::CleanUp() {
    HelperJob::CleanUp();
    _helper->SetEnemy(nullptr);
    // A job ended in mid-chase would otherwise leave the agent at 8 instead of 5.
    _helper->SetNavAgentSpeed(MOVE_SPEED_NORMAL);
}
