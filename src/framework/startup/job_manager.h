#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/event.h"

/// Runs jobs that wait on each other, in order of registration. Jobs and handlers may register, enable and
/// unregister jobs during a pass.
class JobManager {
public:
    /// Implemented by an engine::Object. A job that is destroyed counts as unregistered.
    class IJob {
    public:
        virtual ~IJob() = default;
        virtual std::string _pName() const = 0;
        /// False means not ready: it is asked again on the next pass.
        virtual bool Start() = 0;
        virtual void Update() = 0;
        virtual bool _pIsFinished() const = 0;
    };

    class IOwner {
    public:
        virtual ~IOwner() = default;
        virtual std::string _pName() const = 0;
        /// While false nothing starts, but running jobs go on.
        virtual bool _pCanStartJobs() const = 0;
    };

    using Job = engine::Ref<IJob>;

    explicit JobManager(const IOwner* owner = nullptr) : _owner(owner) {}

    void RegisterJob(Job job, bool enable);
    void EnableJob(Job job);
    void UnregisterJob(Job job);
    /// Makes `job` wait for `dep`, which is registered, but not enabled, if it is new.
    void AddDependency(Job job, Job dep);
    void RemoveDependency(Job job, Job dep);
    /// Nobody waits for `dep` any more.
    void RemoveDependency(Job dep);

    /// One pass over the jobs.
    void Update();

    bool _pHasAllJobsFinished() const { return _numUnfinishedJobs == 0; }
    std::string _pOwnerName() const { return _owner ? _owner->_pName() : "[no owner]"; }
    std::string _pLogTag() const { return "[JobManager:" + _pOwnerName() + "] "; }

    /// Before each attempt to start.
    engine::Event<IJob&> _pOnJobStarting;
    engine::Event<IJob&> _pOnJobStarted;
    engine::Event<IJob&> _pOnJobFinished;
    /// Each time the last unfinished job finishes.
    engine::Event<> _pOnAllJobsFinished;

private:
    enum class EJobState { NULL_, WAITING_TO_START, RUNNING, WAITING_TO_FINISH, FINISHED };

    struct JobData {
        /// None once unregistered. The record stays until the next pass begins, so a pass never loses its place.
        Job _job;
        EJobState _state = EJobState::NULL_;
        std::vector<JobData*> _dependencies;
        bool _isCycleReported = false;

        bool IsUnfinished() const { return _job && _state != EJobState::FINISHED; }
        bool _pHasUnfinishedDependencies() const;
    };

    JobData* FindJobData(Job job) const;
    void DropUnregistered();
    void UpdateJob(JobData& jd);
    void CheckStartJob(JobData& jd);
    bool CanJobStart(const JobData& jd) const;
    void CheckFinishJob(JobData& jd);
    void ReportCycle(JobData& jd);
    static bool FindPath(JobData& from, const JobData& to, std::vector<JobData*>& path, std::vector<JobData*>& seen);

    const IOwner* _owner;
    std::vector<std::unique_ptr<JobData>> _jobs;
    int _numUnfinishedJobs = 0;
};
