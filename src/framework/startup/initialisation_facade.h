#pragma once

#include <vector>

#include "framework/startup/initialisation_object.h"
#include "framework/velto_mono_singleton.h"

/// Runs the start-up jobs of every scene, from its own start callback on.
class InitialisationFacade : public VeltoMonoSingleton<InitialisationFacade>, public JobManager::IOwner {
public:
    void addToQueue(engine::Ref<InitialisationObject> obj);
    void removeFromQueue(engine::Ref<InitialisationObject> obj);
    bool _pHasFinished() const { return _jobManager._pHasAllJobsFinished(); }
    /// Its events tell of every job that starts and finishes.
    JobManager& _pJobManager() { return _jobManager; }

    /// Raised when the last unfinished job finishes, and then cleared.
    engine::Event<> _pOnFinished;

private:
    void OnInitialise() override;
    void OnStart() override;
    void OnFrame() override { _jobManager.Update(); }
    std::string _pName() const override { return "InitialisationFacade"; }
    bool _pCanStartJobs() const override { return _queueStartTime > 0; }
    void DoOrderByNumberPrefix();
    void OnAllJobsFinished();

    /// Chains the objects whose names begin with a dotted number, such as "1.2 Pools", in the order of the numbers.
    bool _orderByNumberPrefix = false;
    float _queueStartTime = 0;
    JobManager _jobManager{this};
    std::vector<engine::Ref<InitialisationObject>> _objects;

    BOOST_DESCRIBE_CLASS(InitialisationFacade, (VeltoMonoSingleton<InitialisationFacade>), (), (),
                         (_orderByNumberPrefix))
};
