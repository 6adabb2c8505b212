/*
 * Holds a character's single current behaviour and the parts that behaviours work through, such as
 * the agent, the animator and the wheel. TryStartBehaviour ends the old behaviour and starts the
 * new one. An ending behaviour reports back through the hooks here, which clear the current
 * pointer, after which a derived hook may start a successor. The agent is switched through
 * ToggleNavAgent, which also resets the flag that carries it over a world shift.
 */
#include "characters/character_base.h"

#include <utility>

#include "characters/animation_events.h"
#include "characters/behaviour.h"
#include "engine/canvas/image.h"
#include "engine/reflection/type_of.h"
#include "engine/render/effects/particle_system.h"
#include "engine/render/mesh_renderer.h"
#include "game/game_manager.h"
#include "game/voyage/raft.h"
#include "game/voyage/raft_wheel.h"
#include "game/world/world_manager.h"
#include "raft/stations/claw.h"
#include "raft/tiles/tile.h"

namespace {

constexpr float MODEL_SETTLE_SECONDS = 0.25f;

}  // namespace

ENGINE_REGISTER(AnimationEvents);
ENGINE_REGISTER(Behaviour);

CharacterBase::CharacterBase() = default;
CharacterBase::~CharacterBase() = default;

void CharacterBase::OnCreate() {
    _navMeshAgent = GetComponent<engine::NavAgent>();
    _animator = GetComponentInChildren<engine::Animator>();
    _render = GetComponentInChildren<engine::MeshRenderer>();
    if (const auto events = GetComponentInChildren<AnimationEvents>()) {
        events->_OnAttack.Subscribe(this, &CharacterBase::OnAttack);
    }
    ToggleNavAgent(false);
}

CharacterBase::EBehaviour CharacterBase::GetBehaviour() const {
    return _currentBehaviour ? _currentBehaviour->_pBehaviour() : EBehaviour::NONE;
}

BehaviourBase* CharacterBase::FindBehaviour(EBehaviour behaviour) const {
    // The first match wins, so a second behaviour added under the same value would not be found.
    const auto found = std::ranges::find(_behaviours, behaviour, &BehaviourBase::_pBehaviour);
    return found == _behaviours.end() ? nullptr : found->get();
}

bool CharacterBase::TryStartBehaviour(EBehaviour behaviour, const BehaviourBase::Parameters& parameters) {
    FinishCurrentBehaviour();
    // Behaviours are only ever added to the list, and each is held by its own pointer, so this one
    // stays valid while the finishes below run.
    BehaviourBase* const next = FindBehaviour(behaviour);
    if (!next) return false;

    while (_currentBehaviour) _currentBehaviour->Finish();
    // Set before Start, which may end its own run. The hook then clears the pointer; set
    // afterwards, it would name a behaviour that is already over.
    _currentBehaviour = next;
    next->Start(parameters);
    return true;
}

void CharacterBase::FinishCurrentBehaviour() {
    if (_currentBehaviour) _currentBehaviour->Finish();
}

void CharacterBase::AbortCurrentBehaviour() {
    if (_currentBehaviour) _currentBehaviour->Abort();
}

void CharacterBase::DropCurrentBehaviour() {
    // Drop calls no hook, so the pointer is cleared here, and CleanUp already sees no current
    // behaviour.
    if (BehaviourBase* behaviour = std::exchange(_currentBehaviour, nullptr)) behaviour->Drop();
}

void CharacterBase::OnBehaviourFinish(EBehaviour /*behaviour*/) {
    // An override that started a successor before calling this would have it wiped. One that never
    // called it would keep the loop in TryStartBehaviour going.
    _currentBehaviour = nullptr;
}

void CharacterBase::OnAbortBehaviour(EBehaviour /*behaviour*/) {
    _currentBehaviour = nullptr;
}

void CharacterBase::TakeDamage(int damage, engine::Ref<CharacterBase> /*attacker*/) {
    // Lowered before the event, so subscribers read the new value. It is not held at zero: 3
    // health less 5 damage leaves -2, which still counts as dead.
    _currentHealth -= damage;
    if (_takeDamagePfx) _takeDamagePfx->Play();
    _OnTakeDamage.Raise();
}

void CharacterBase::ToggleSilhouette(bool isShown) {
    if (const auto renderer = _render.As<engine::MeshRenderer>()) {
        renderer->SetSilhouette(isShown ? _silhouetteColor : engine::colors::CLEAR);
    }
}

void CharacterBase::SetNavMeshAgentAreaMask(std::uint32_t mask) {
    if (_navMeshAgent) _navMeshAgent->SetAreaMask(mask);
}

void CharacterBase::SetNavAgentSpeed(float speed) {
    if (_navMeshAgent) _navMeshAgent->SetSpeed(speed);
}

void CharacterBase::ToggleNavAgent(bool isEnabled) {
    // A choice made while the world is being shifted holds over what was noted before.
    _wasAgentEnabledBeforeReset = false;
    if (_navMeshAgent) _navMeshAgent->SetEnabled(isEnabled);
}

void CharacterBase::ToggleNavAgentUpdateRotation(bool isEnabled) {
    if (_navMeshAgent) _navMeshAgent->SetUpdateRotation(isEnabled);
}

void CharacterBase::SetNavAgentDestination(engine::Vec3 destination) {
    // In a world shift the agent is off but noted as paused. Without turning it on here, the next
    // check would drop the destination. This also clears the note, so OnWorldResetEnd then leaves
    // the agent alone.
    if (_wasAgentEnabledBeforeReset) ToggleNavAgent(true);
    if (!_navMeshAgent || !_navMeshAgent->IsEnabled()) return;
    _navMeshAgent->SetPath(engine::navigation::CalculatePath(_pPosition(), destination, _navMeshAgent->AreaMask()));
}

bool CharacterBase::HasArrived(float distance) const {
    if (!_navMeshAgent) return true;
    // The larger limit counts, since the agent may halt at its stopping distance. With a distance
    // of 0.5 and a stopping distance of 2, it has arrived once 2 is left.
    return _navMeshAgent->RemainingDistance() <= std::max(distance, _navMeshAgent->StoppingDistance());
}

void CharacterBase::ToggleWorldResetPause(bool isWanted) {
    if (isWanted) {
        WorldManager::_OnWorldResetBegin.Subscribe(this, &CharacterBase::OnWorldResetBegin);
        WorldManager::_OnWorldResetEnd.Subscribe(this, &CharacterBase::OnWorldResetEnd);
    } else {
        WorldManager::_OnWorldResetBegin.UnsubscribeAll(this);
        WorldManager::_OnWorldResetEnd.UnsubscribeAll(this);
    }
}

void CharacterBase::OnWorldResetBegin() {
    // An agent that was already off is not noted, so the end of the shift does not turn it on.
    if (!_navMeshAgent || !_navMeshAgent->IsEnabled()) return;
    ToggleNavAgent(false);
    // Must follow ToggleNavAgent, which clears this flag.
    _wasAgentEnabledBeforeReset = true;
}

void CharacterBase::OnWorldResetEnd() {
    if (!_wasAgentEnabledBeforeReset) return;
    ToggleNavAgent(true);
    // The flag is set only when there is an agent, so none is checked for here. The agent is given
    // the position that the character has after the shift.
    _navMeshAgent->SetNextPosition(_pPosition());
}

void CharacterBase::OnEnterRaftWheel(RaftWheel& wheel) {
    if (!GameManager::IsRaftMoving()) GameManager::_pRaft()->Move();
    _raftWheel = wheel;
    wheel.SwitchState(RaftWheel::EState::SPIN);
}

void CharacterBase::OnExitRaftWheel() {
    if (!GameManager::IsAnyOtherCharacterPoweringRaft(this) && !GameManager::IsAnyJetEnginePoweringRaft()) {
        GameManager::_pRaft()->Stop();
    }
    // The reference is emptied before the wheel changes state, so IsInWheel is false by then.
    // Without a wheel only the raft check above has any effect.
    if (const auto wheel = std::exchange(_raftWheel, nullptr)) wheel->SwitchState(RaftWheel::EState::IDLE);
}

void CharacterBase::OnAssignedWorkTile(Tile& tile) {
    _workTile = tile;
    // Both references are overwritten even if the tile lacks the part, so nothing of the former
    // tile is kept. The wheel may sit below the tile's object, but the claw must be on it.
    _raftWheel = tile.GetComponentInChildren<RaftWheel>();
    _claw = tile.GetComponent<Claw>();
}

void CharacterBase::ToggleFeetDust(bool isActive) {
    if (_feetDustPfx) isActive ? _feetDustPfx->Play() : _feetDustPfx->Stop();
}

void CharacterBase::PlayLandingDustPfx() {
    if (_landingDustPfx) _landingDustPfx->Play();
}

void CharacterBase::ToggleProgressDial(bool isActive) {
    if (_progressDial) _progressDial->SetActive(isActive);
}

void CharacterBase::UpdateProgressDial(float amount) {
    if (_progressDialFill) _progressDialFill->SetFillAmount(amount);
}

void CharacterBase::ResetAnimatorLocalTransform() {
    if (!_animator) return;
    _animator->GetTransform().SetLocalPosition({});
    _animator->GetTransform().SetLocalRotation({});
}

void CharacterBase::ResetAnimatorLocalTransformOverTime() {
    engine::Transform& model = _animator->GetTransform();
    // An earlier tween still running on the model would pull against the two started below.
    engine::tween::Kill(model);
    engine::tween::LocalMove(model, {}, MODEL_SETTLE_SECONDS);
    engine::tween::LocalRotate(model, {}, MODEL_SETTLE_SECONDS);
}

void CharacterBase::ResetAnimatorParams() {
    _animator->ResetParameters();
}
