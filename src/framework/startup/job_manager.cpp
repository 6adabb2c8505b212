/*
 * Keeps a record for each job and moves it on once per pass: waiting to start, running, perhaps
 * waiting to finish, finished. Records point at each other as dependencies, so unregistering
 * merely empties a record, and the next Update deletes it once those pointers are gone. Events and
 * job calls may unregister the job at hand, so its reference is tested again after them.
 */
#include "framework/startup/job_manager.h"

#include <algorithm>

#include "engine/core/log.h"

bool JobManager::JobData::_pHasUnfinishedDependencies() const {
    // A dependency that was registered but not enabled still holds its dependents back; an
    // unregistered one does not.
    return std::ranges::any_of(_dependencies, &JobData::IsUnfinished);
}

JobManager::JobData* JobManager::FindJobData(Job job) const {
    // Without the test of `job`, an empty reference would match a record that was unregistered.
    const auto found = std::ranges::find_if(_jobs, [job](const auto& jd) { return job && jd->_job == job; });
    return found == _jobs.end() ? nullptr : found->get();
}

void JobManager::RegisterJob(Job job, bool enable) {
    if (job && !FindJobData(job)) _jobs.push_back(std::make_unique<JobData>(JobData{job}));
    if (enable) EnableJob(job);
}

void JobManager::EnableJob(Job job) {
    JobData* jd = FindJobData(job);
    // Enabling twice neither counts a job twice nor restarts a finished one.
    if (!jd || jd->_state != EJobState::NULL_) return;
    jd->_state = EJobState::WAITING_TO_START;
    ++_numUnfinishedJobs;
}

void JobManager::UnregisterJob(Job job) {
    if (JobData* jd = FindJobData(job)) jd->_job = nullptr;
}

void JobManager::AddDependency(Job job, Job dep) {
    JobData* jd = FindJobData(job);
    if (!jd || !dep) return;
    // May grow `_jobs`, yet `jd` stays valid, since the vector holds pointers to the records.
    RegisterJob(dep, false);
    JobData* awaited = FindJobData(dep);
    if (std::ranges::count(jd->_dependencies, awaited) == 0) jd->_dependencies.push_back(awaited);
}

void JobManager::RemoveDependency(Job job, Job dep) {
    if (JobData* jd = FindJobData(job)) std::erase(jd->_dependencies, FindJobData(dep));
}

void JobManager::RemoveDependency(Job dep) {
    for (const auto& jd : _jobs) {
        if (jd->_job != dep) RemoveDependency(jd->_job, dep);
    }
}

void JobManager::Update() {
    const int unfinishedBefore = _numUnfinishedJobs;
    DropUnregistered();
    // By index: a job registered during the pass is visited in it.
    for (std::size_t i = 0; i < _jobs.size(); ++i) {
        JobData& jd = *_jobs[i];
        if (jd.IsUnfinished()) engine::Guarded(jd._job.As<engine::Object>(), [&] { UpdateJob(jd); });
    }
    _numUnfinishedJobs = static_cast<int>(std::ranges::count_if(_jobs, &JobData::IsUnfinished));
    if (unfinishedBefore != 0 && _numUnfinishedJobs == 0) _pOnAllJobsFinished.Raise();
}

void JobManager::DropUnregistered() {
    // Must come before the records are deleted, or the lists would keep dangling pointers.
    for (const auto& jd : _jobs) std::erase_if(jd->_dependencies, [](const JobData* dep) { return !dep->_job; });
    std::erase_if(_jobs, [](const auto& jd) { return !jd->_job; });
}

void JobManager::UpdateJob(JobData& jd) {
    CheckStartJob(jd);
    // A job that has just started gets its first Update in the same pass.
    if (jd._job && jd._state == EJobState::RUNNING) {
        jd._job->Update();
        if (jd._job && jd._job->_pIsFinished()) CheckFinishJob(jd);
    } else if (jd._state == EJobState::WAITING_TO_FINISH) {
        CheckFinishJob(jd);
    }
    if (jd.IsUnfinished()) ReportCycle(jd);
}

bool JobManager::CanJobStart(const JobData& jd) const {
    return (!_owner || _owner->_pCanStartJobs()) && jd._state == EJobState::WAITING_TO_START &&
           !jd._pHasUnfinishedDependencies();
}

void JobManager::CheckStartJob(JobData& jd) {
    if (!CanJobStart(jd)) return;
    _pOnJobStarting.Raise(*jd._job);
    if (!jd._job || !jd._job->Start() || !jd._job) return;
    jd._state = EJobState::RUNNING;
    _pOnJobStarted.Raise(*jd._job);
}

void JobManager::CheckFinishJob(JobData& jd) {
    // A dependency added while the job ran can still hold back its finish; later passes check
    // again.
    jd._state = jd._pHasUnfinishedDependencies() ? EJobState::WAITING_TO_FINISH : EJobState::FINISHED;
    if (jd._state == EJobState::FINISHED) _pOnJobFinished.Raise(*jd._job);
}

void JobManager::ReportCycle(JobData& jd) {
    std::vector<JobData*> cycle;
    std::vector<JobData*> seen;
    if (jd._isCycleReported || !FindPath(jd, jd, cycle, seen)) return;
    std::string names;
    for (JobData* member : cycle) {
        member->_isCycleReported = true;
        // With A and B waiting for each other this builds "A -> B -> ", and the message closes the
        // ring with A.
        names += member->_job->_pName() + " -> ";
    }
    engine::LogError("{}These jobs wait for each other: {}{}", _pLogTag(), names, jd._job->_pName());
}

bool JobManager::FindPath(JobData& from, const JobData& to, std::vector<JobData*>& path, std::vector<JobData*>& seen) {
    if (!from.IsUnfinished() || std::ranges::count(seen, &from) > 0) return false;
    seen.push_back(&from);
    path.push_back(&from);
    for (JobData* dep : from._dependencies) {
        // Tested before descending, because `to` is already in `seen` and would be turned away
        // there.
        if (dep == &to || FindPath(*dep, to, path, seen)) return true;
    }
    path.pop_back();
    return false;
}
