/*
 * Ties a component to the start-up queue: it joins when created, leaves when destroyed, and its
 * state tells the queue how far its work has come.
 */
#include "framework/startup/initialisation_object.h"

#include <algorithm>

#include "framework/startup/initialisation_facade.h"

void InitialisationObject::OnCreate() {
    if (const auto facade = InitialisationFacade::_pInstance()) facade->addToQueue(this);
    _currentState = InitialisationState::WAITING_TO_START;
}

void InitialisationObject::OnDestroy() {
    _currentState = InitialisationState::FINISHED;
    if (InitialisationFacade::_pExists()) InitialisationFacade::_pInstance()->removeFromQueue(this);
}

void InitialisationObject::AddInitialisationDependency(engine::Ref<InitialisationObject> newDep) {
    if (_pIsFinished()) {
        engine::LogWarning(
            "[InitialisationObject] Adding dependency: New dependency will have no effect because initialisaion has "
            "already finished");
    }
    AddUniqueDependency(newDep);
}

void InitialisationObject::AddUniqueDependency(engine::Ref<InitialisationObject> dep) {
    // Adding a listed dependency again changes nothing.
    if (std::ranges::find(_initDepends, dep) == _initDepends.end()) _initDepends.push_back(dep);
}

bool InitialisationObject::Start() {
    startInitialising();
    // Success is read from the state: while startInitialising leaves it at WAITING_TO_START,
    // JobManager asks again on the next pass.
    return _currentState != InitialisationState::WAITING_TO_START;
}
