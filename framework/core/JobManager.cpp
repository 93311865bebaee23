/*
 * Moves registered jobs through their states, holding a job back both at its start and at its
 * finish while a dependency is unfinished. A vector fixes the visiting order, and a map gives each
 * job its shared data, which also forms the nodes of the dependency graph. Update drops destroyed
 * jobs, then visits the others in registration order. Event handlers and job calls may register or
 * unregister jobs during that pass, so the pass index is a member that UnregisterJob can correct.
 */
#include "framework/core/JobManager.h"

#include <algorithm>

// A dependency that was registered but not enabled counts as unfinished, so it blocks its
// dependents. An empty list blocks nothing.
bool JobManager::JobData::_pHasUnfinishedDependencies() const {
    return std::any_of(_dependencies.begin(), _dependencies.end(),
                       [](const std::shared_ptr<JobData>& d) { return d->_state != EJobState::FINISHED; });
}

JobManager::JobManager(IOwner* owner) : _owner(owner) {
    auto* object = dynamic_cast<platform::Object*>(owner);
    _ownerObject = platform::Ref<platform::Object>(object);
    // Kept beside the handle because an empty handle alone can't tell a destroyed owner from one
    // that was never an engine object.
    _ownerIsObject = object != nullptr;
}

JobManager::~JobManager() {
    // Dependencies may form cycles; break them so the data is freed.
    for (auto& [job, data] : _jobDataDict)
        data->_dependencies.clear();
}

std::string JobManager::_pOwnerName() const {
    if (_owner == nullptr || (_ownerIsObject && !_ownerObject)) return "[no owner]";
    return _owner->_pName();
}

// Having no owner permits starting, while a destroyed owner forbids it. Only starting is gated:
// running jobs are still updated.
bool JobManager::CanStartJobs() const {
    if (_owner == nullptr) return true;
    if (_ownerIsObject && !_ownerObject) return false;
    return _owner->_pCanStartJobs();
}

std::optional<JobManager::EJobState> JobManager::GetJobState(const IJob* job) const {
    auto it = _jobDataDict.find(job);
    if (it == _jobDataDict.end()) return std::nullopt;
    return it->second->_state;
}

// Registering a known job again adds no second entry. With `enable` it can only lift NULL_ to
// waiting, so a running or finished job isn't restarted.
void JobManager::RegisterJob(IJob* job, bool enable) {
    if (job == nullptr) return;
    auto it = _jobDataDict.find(job);
    if (it == _jobDataDict.end()) {
        auto* object = dynamic_cast<platform::Object*>(job);
        _jobs.push_back({job, platform::Ref<platform::Object>(object), object != nullptr});
        it = _jobDataDict.emplace(job, std::make_shared<JobData>()).first;
        // A pass in progress visits it and counts it.
        if (_passIndex < 0) _hasUncountedJobs = true;
    }
    if (enable && it->second->_state == EJobState::NULL_) it->second->_state = EJobState::WAITING_TO_START;
}

void JobManager::EnableJob(IJob* job) {
    auto it = _jobDataDict.find(job);
    if (it != _jobDataDict.end() && it->second->_state == EJobState::NULL_)
        it->second->_state = EJobState::WAITING_TO_START;
}

void JobManager::AddDependency(IJob* job, IJob* dep) {
    if (job == nullptr || dep == nullptr) return;
    auto it = _jobDataDict.find(job);
    if (it == _jobDataDict.end()) return;
    // Copied before RegisterJob, whose insertion may rehash the map and invalidate the iterator.
    std::shared_ptr<JobData> data = it->second;
    RegisterJob(dep, false);
    const std::shared_ptr<JobData>& depData = _jobDataDict.at(dep);
    auto& deps = data->_dependencies;
    if (std::find(deps.begin(), deps.end(), depData) == deps.end()) deps.push_back(depData);
}

void JobManager::RemoveDependency(IJob* job, IJob* dep) {
    auto it = _jobDataDict.find(job);
    auto depIt = _jobDataDict.find(dep);
    if (it == _jobDataDict.end() || depIt == _jobDataDict.end()) return;
    auto& deps = it->second->_dependencies;
    deps.erase(std::remove(deps.begin(), deps.end(), depIt->second), deps.end());
}

void JobManager::UnregisterJob(IJob* job) {
    auto it = _jobDataDict.find(job);
    if (it == _jobDataDict.end()) return;
    std::shared_ptr<JobData> data = it->second;
    // Dependents forget the job, so it stops blocking them even if it never finished.
    for (auto& [other, otherData] : _jobDataDict) {
        auto& deps = otherData->_dependencies;
        deps.erase(std::remove(deps.begin(), deps.end(), data), deps.end());
    }
    data->_dependencies.clear();
    auto entry = std::find_if(_jobs.begin(), _jobs.end(), [job](const JobEntry& e) { return e.job == job; });
    if (entry != _jobs.end()) {
        // A pass in progress keeps its place: the job it is at, or the one after it, comes next.
        if (_passIndex >= 0 && entry - _jobs.begin() <= _passIndex) --_passIndex;
        // With the pass at index 2, erasing index 1 sets the index to 1; the loop's increment then
        // gives 2, the job that was at 3.
        _jobs.erase(entry);
    }
    _jobDataDict.erase(it);
}

void JobManager::DropDeadJobs() {
    // Collected first because UnregisterJob erases from the vector being walked. The dead pointers
    // serve only as keys and are not dereferenced.
    std::vector<IJob*> dead;
    for (const JobEntry& entry : _jobs)
        if (!entry.Alive()) dead.push_back(entry.job);
    for (IJob* job : dead)
        UnregisterJob(job);
}

void JobManager::Update() {
    DropDeadJobs();
    const int previous = _numUnfinishedJobs;
    int count = 0;
    _hasUncountedJobs = false;
    // Index loop: jobs registered during the pass are visited too; unregistering moves the index.
    for (_passIndex = 0; _passIndex < static_cast<std::ptrdiff_t>(_jobs.size()); ++_passIndex) {
        // A copy, since the job's calls may resize the vector and leave a reference dangling.
        const JobEntry entry = _jobs[static_cast<std::size_t>(_passIndex)];
        auto it = _jobDataDict.find(entry.job);
        if (it == _jobDataDict.end()) continue;
        std::shared_ptr<JobData> data = it->second;  // kept while the job's calls may unregister it
        if (data->_state == EJobState::FINISHED) continue;
        UpdateJob(entry, *data);
        if (data->_state != EJobState::FINISHED) ++count;
    }
    // Ends the pass before the event is raised, so a job registered by a handler is marked as
    // uncounted.
    _passIndex = -1;
    _numUnfinishedJobs = count;
    // Raised on the change to zero only: 2 then 0 raises it, 0 then 0 does not.
    if (previous != 0 && count == 0) _onAllJobsFinished.Raise();
}

void JobManager::UpdateJob(const JobEntry& entry, JobData& data) {
    if (!entry.Alive()) return;
    IJob& job = *entry.job;
    if (CanStartJobs() && data._state == EJobState::WAITING_TO_START && !data._pHasUnfinishedDependencies()) {
        _onJobStarting.Raise(job);
        // A handler of the event above may have destroyed the job, hence the second check. A
        // refused start leaves the state waiting, so both the event and Start come again next
        // pass.
        if (!entry.Alive() || !job.Start()) return;
        data._state = EJobState::RUNNING;
        // Provisional, for handlers that read the count now; Update replaces it when the pass
        // ends.
        ++_numUnfinishedJobs;
        _onJobStarted.Raise(job);
    }
    // A job started just above falls through to here and gets its first update in the same pass.
    if (data._state == EJobState::RUNNING) {
        if (!entry.Alive()) return;
        job.Update();
        if (entry.Alive() && job._pIsFinished()) TryFinish(job, data);
    } else if (data._state == EJobState::WAITING_TO_FINISH) {
        TryFinish(job, data);
    }
}

// A job that is done while a dependency is unfinished parks in WAITING_TO_FINISH. From then on it
// is no longer updated; each pass only checks its dependencies again.
void JobManager::TryFinish(IJob& job, JobData& data) {
    const bool finishing = data._state == EJobState::RUNNING || data._state == EJobState::WAITING_TO_FINISH;
    if (finishing && !data._pHasUnfinishedDependencies()) {
        data._state = EJobState::FINISHED;
        _onJobFinished.Raise(job);
    } else {
        data._state = EJobState::WAITING_TO_FINISH;
    }
}

const char* ToString(JobManager::EJobState state) {
    switch (state) {
        case JobManager::EJobState::NULL_:
            return "NULL";
        case JobManager::EJobState::WAITING_TO_START:
            return "WAITING_TO_START";
        case JobManager::EJobState::RUNNING:
            return "RUNNING";
        case JobManager::EJobState::WAITING_TO_FINISH:
            return "WAITING_TO_FINISH";
        case JobManager::EJobState::FINISHED:
            return "FINISHED";
    }
    return "UNKNOWN";
}
