/*
 * Carries a behaviour from Start to one of three endings. Each ending goes through EndRun first
 * and CleanUp last, and only Finish and Abort call a character hook in between. The run number,
 * raised at every start, ties routines and tween callbacks to the run that made them.
 */
#include "characters/behaviour_base.h"

#include "characters/character_base.h"
#include "framework/update_manager.h"
#include "game/global_defines.h"

void BehaviourBase::Initialise(CharacterBase& character, bool requiresUpdate) {
    _character = &character;
    _requiresUpdate = requiresUpdate;
}

void BehaviourBase::Start(const Parameters& parameters) {
    _parameters = parameters;
    _isRunning = true;
    ++_run;
    if (_requiresUpdate) UpdateManager::AddUpdate(this, &BehaviourBase::Update);
    _character->_OnTakeDamage.Subscribe(this, &BehaviourBase::OnTakeDamage);
    _character->OnBehaviourStart(_pBehaviour());
}

void BehaviourBase::Finish() {
    // The run is closed before the hook, which may start another behaviour or this one again.
    // CleanUp then comes after that new start.
    EndRun();
    _character->OnBehaviourFinish(_pBehaviour());
    CleanUp();
}

void BehaviourBase::Abort() {
    EndRun();
    _character->OnAbortBehaviour(_pBehaviour());
    CleanUp();
}

void BehaviourBase::Drop() {
    EndRun();
    CleanUp();
}

void BehaviourBase::EndRun() {
    _isRunning = false;
    if (_requiresUpdate) UpdateManager::RemoveUpdate(this, &BehaviourBase::Update);
    _character->_OnTakeDamage.UnsubscribeAll(this);
    for (const engine::RoutineHandle& routine : _routines) routine.Stop();
    _routines.clear();
}

void BehaviourBase::Update(float deltaTime) {
    // The hub still calls an update that was removed earlier in the same frame.
    if (_isRunning && _character->IsAlive()) OnUpdate(deltaTime);
}

void BehaviourBase::StartRoutine(engine::Routine routine) {
    const int run = _run;
    const engine::RoutineHandle handle = _character->StartRoutine(std::move(routine));
    // The run may end inside the call above, and even be followed by a new one. If run 4 has
    // become run 5, the routine is stopped here instead of being stored with run 5.
    if (IsStillOn(run)) {
        _routines.push_back(handle);
    } else {
        handle.Stop();
    }
}

void BehaviourBase::After(engine::Tween tween, std::function<void()> next) {
    tween.OnComplete(*_character, [this, run = _run, next = std::move(next)] {
        if (IsStillOn(run)) next();
    });
}

void BehaviourBase::AfterJump(engine::Tween jump, std::function<void()> next) {
    Animator().SetBool(GlobalDefines::ANIM_IS_JUMPING, true);
    jump.OnComplete(*_character, [this, run = _run, next = std::move(next)] {
        // Cleared before `next`, so that a second jump started there keeps its pose.
        Animator().SetBool(GlobalDefines::ANIM_IS_JUMPING, false);
        if (IsStillOn(run)) next();
    });
}

engine::Transform& BehaviourBase::Body() const {
    return _character->GetTransform();
}

engine::Animator& BehaviourBase::Animator() const {
    return *_character->_pAnimator();
}

void BehaviourBase::SetGait(float gait) const {
    Animator().SetFloat(GlobalDefines::ANIM_MOVE_SPEED, gait);
}
