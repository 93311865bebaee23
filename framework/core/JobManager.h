#pragma once
// Runs registered jobs in dependency order: a job starts once every job it depends on has
// finished, and each running job is advanced once per update pass.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/core/Event.h"
#include "platform/core/Ref.h"

class JobManager {
  public:
    static constexpr const char* LOG_TAG = "[JobManager] ";

    enum class EJobState : std::int32_t {
        NULL_ = 0,  // registered, not enabled
        WAITING_TO_START = 1,
        RUNNING = 2,
        WAITING_TO_FINISH = 3,  // done, but a dependency is not
        FINISHED = 4,
    };

    class IOwner {
      public:
        virtual ~IOwner() = default;
        virtual std::string _pName() const = 0;
        // No job is started while false.
        virtual bool _pCanStartJobs() const = 0;
    };

    class IJob {
      public:
        virtual ~IJob() = default;
        virtual std::string _pName() const = 0;
        // True once the job has started; false to be asked again at the next update.
        virtual bool Start() = 0;
        // Advances the job once.
        virtual void Update() = 0;
        virtual bool _pIsFinished() const = 0;
    };

    class JobData {
      public:
        EJobState _state = EJobState::NULL_;
        std::vector<std::shared_ptr<JobData>> _dependencies;
        bool _pHasUnfinishedDependencies() const;
    };

    // `owner` may be null (jobs may then always start). A job or owner that is an engine object
    // is held weakly; a destroyed job is dropped at the next update. Other jobs must be
    // unregistered before they go away.
    explicit JobManager(IOwner* owner = nullptr);
    ~JobManager();
    JobManager(const JobManager&) = delete;
    JobManager& operator=(const JobManager&) = delete;

    void RegisterJob(IJob* job, bool enable);
    void UnregisterJob(IJob* job);
    void EnableJob(IJob* job);
    void AddDependency(IJob* job, IJob* dep);
    void RemoveDependency(IJob* job, IJob* dep);

    // One update pass; the owner runs it once per frame.
    void Update();

    std::string _pOwnerName() const;
    std::string _pLogTag() const { return "[JobManager:" + _pOwnerName() + "] "; }
    bool _pHasAllJobsFinished() const { return _numUnfinishedJobs == 0; }
    // True when a job was registered after the last update pass counted its jobs, so the count
    // does not include it yet.
    bool _pHasUncountedJobs() const { return _hasUncountedJobs; }
    int _pNumUnfinishedJobs() const { return _numUnfinishedJobs; }

    // The state of a registered job; none for an unknown one.
    std::optional<EJobState> GetJobState(const IJob* job) const;
    bool IsRegistered(const IJob* job) const { return _jobDataDict.count(job) != 0; }

    platform::EventSink<IJob&> _pOnJobStarting() { return _onJobStarting.Sink(); }
    platform::EventSink<IJob&> _pOnJobStarted() { return _onJobStarted.Sink(); }
    platform::EventSink<IJob&> _pOnJobFinished() { return _onJobFinished.Sink(); }
    platform::EventSink<> _pOnAllJobsFinished() { return _onAllJobsFinished.Sink(); }

  private:
    // A job, with a weak handle when it is an engine object so its death can be seen.
    struct JobEntry {
        IJob* job = nullptr;
        platform::Ref<platform::Object> object;
        bool isObject = false;
        bool Alive() const { return !isObject || static_cast<bool>(object); }
    };

    bool CanStartJobs() const;
    void UpdateJob(const JobEntry& entry, JobData& data);
    void TryFinish(IJob& job, JobData& data);
    void DropDeadJobs();

    IOwner* _owner = nullptr;
    platform::Ref<platform::Object> _ownerObject;
    bool _ownerIsObject = false;
    std::vector<JobEntry> _jobs;
    std::unordered_map<const IJob*, std::shared_ptr<JobData>> _jobDataDict;
    platform::Event<IJob&> _onJobStarting;
    platform::Event<IJob&> _onJobStarted;
    platform::Event<IJob&> _onJobFinished;
    platform::Event<> _onAllJobsFinished;
    int _numUnfinishedJobs = 0;
    bool _hasUncountedJobs = false;
    // The index in `_jobs` of the update pass in progress; -1 outside a pass.
    std::ptrdiff_t _passIndex = -1;
};

const char* ToString(JobManager::EJobState state);
