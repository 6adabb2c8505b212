#pragma once

#include <vector>

#include "engine/scene/component.h"
#include "framework/startup/initialisation_state.h"
#include "framework/startup/job_manager.h"

/// A component that does one piece of start-up work, once those it depends on have finished theirs.
/// An override of OnCreate or OnDestroy must call this class's.
class InitialisationObject : public engine::Component, public JobManager::IJob {
public:
    InitialisationState _pInitialisationState() const { return _currentState; }
    /// Takes effect the next time the object is queued.
    void AddInitialisationDependency(engine::Ref<InitialisationObject> newDep);

protected:
    void OnCreate() override;
    void OnDestroy() override;

    /// Called each frame until it moves `_currentState` on to INITIALISING or FINISHED.
    virtual void startInitialising() {}
    /// Called each frame from then on, until it returns FINISHED.
    virtual InitialisationState updateInitialisation() { return _currentState; }

    InitialisationState _currentState = InitialisationState::WAITING_TO_START;

private:
    friend class InitialisationFacade;

    std::string _pName() const final { return Name(); }
    bool Start() final;
    void Update() final { _currentState = updateInitialisation(); }
    bool _pIsFinished() const final { return _currentState == InitialisationState::FINISHED; }
    void AddUniqueDependency(engine::Ref<InitialisationObject> dep);

    std::vector<engine::Ref<InitialisationObject>> _initDepends;

    BOOST_DESCRIBE_CLASS(InitialisationObject, (engine::Component), (), (), (_initDepends))
};
