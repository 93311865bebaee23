#pragma once
// Runs every queued InitialisationObject as a job, in dependency order, one update per frame
// each, from the facade's first frame on; reports when all of them have finished.

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "framework/core/JobManager.h"
#include "framework/core/VelmMonoSingleton.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"

class InitialisationObject;

class InitialisationFacade : public VelmMonoSingleton<InitialisationFacade>, public JobManager::IOwner {
    VELM_OBJECT(InitialisationFacade, VelmMonoSingleton<InitialisationFacade>)

  public:
    static constexpr bool DO_DEBUG = false;

    // When set, objects whose names start with a number are chained in numeric order.
    bool _orderByNumberPrefix = false;

    // Raised once when all jobs have finished; subscribers are dropped after the call.
    platform::EventSink<> _pOnFinished() { return _onFinished.Sink(); }
    // True without a job manager, or when its last update counted no unfinished job and no
    // object has been queued since.
    bool _pHasFinished() const;

    void addToQueue(InitialisationObject* obj);
    void removeFromQueue(InitialisationObject* obj);

    // Debug hook for the facade's progress lines; prints nothing unless DO_DEBUG.
    void Log(const std::string& message, const platform::Object* context);

    // As the job manager's owner.
    std::string _pName() const override { return "InitialisationFacade"; }
    bool _pCanStartJobs() const override { return _queueClockStarted; }

    // Inspection.
    JobManager* jobManager() const { return _jobManager.get(); }
    const std::vector<platform::Ref<InitialisationObject>>* objects() const {
        return _objects ? &*_objects : nullptr;
    }

    void OnStart() override;
    void OnUpdate() override;

  protected:
    void OnInitialise() override;

  private:
    void OnAllJobsFinished();
    void OrderByNumberPrefix();
    void LogJobStarting(JobManager::IJob& job);
    void LogJobStarted(JobManager::IJob& job);
    void LogJobFinished(JobManager::IJob& job);

    // Real time since start-up when the queue clock started, for the debug timing.
    float _queueStartTime = 0;
    // Set before the first frame; jobs may start from then on, even at real time 0.
    bool _queueClockStarted = false;
    std::unique_ptr<JobManager> _jobManager;
    std::optional<std::vector<platform::Ref<InitialisationObject>>> _objects;
    platform::Event<> _onFinished;
};
