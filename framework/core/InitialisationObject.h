#pragma once
// A component that takes part in the ordered start-up: it queues itself with the
// InitialisationFacade when it wakes and runs as one of the facade's jobs.
//
// Derived types override startInitialising() (set `_currentState` to INITIALISING, or straight
// to FINISHED, once work has begun) and updateInitialisation() (return FINISHED when done).

#include <string>
#include <vector>

#include "framework/core/InitialisationState.h"
#include "framework/core/JobManager.h"
#include "platform/core/Ref.h"
#include "platform/core/Reflection.h"
#include "platform/scene/Component.h"

class InitialisationObject : public platform::Component, public JobManager::IJob {
    VELM_OBJECT(InitialisationObject, platform::Component)

  public:
    static constexpr const char* LOG_TAG = "[InitialisationObject] ";

    // The objects this one waits for (set in the scene).
    std::vector<platform::Ref<InitialisationObject>> _initDepends;

    InitialisationState _pInitialisationState() const { return _currentState; }

    // Adds `newDep` to `_initDepends`; the job manager learns of it when this object is queued.
    void AddInitialisationDependency(InitialisationObject* newDep);

    void OnAwake() override;
    void OnDestroyed() override;

    // As a job: named after its scene object.
    std::string _pName() const override;
    bool Start() override;
    void Update() override;
    bool _pIsFinished() const override { return _currentState == InitialisationState::FINISHED; }

  protected:
    virtual void startInitialising() {}
    virtual InitialisationState updateInitialisation() { return _currentState; }

    InitialisationState _currentState = InitialisationState::WAITING_TO_START;
};
