#pragma once
// Start-up participants for the tests: they record the order in which they start and finish.

#include <string>
#include <vector>

#include "framework/core/InitialisationObject.h"
#include "framework/core/InitialisationProxy.h"
#include "platform/core/StaticReset.h"
#include "platform/scene/Component.h"

namespace velm::test {

// Shared record of start and finish lines ("start A", "finish A"), in order.
std::vector<std::string>& InitJournal();

class ProbeInit : public InitialisationObject {
    VELM_OBJECT(ProbeInit, InitialisationObject)

  public:
    int _updatesToFinish = 1;
    int updates = 0;

  protected:
    void startInitialising() override;
    InitialisationState updateInitialisation() override;
};

// A service that takes part through a proxy.
class ProbeTarget : public platform::Component, public InitialisationProxy::ITarget {
    VELM_OBJECT(ProbeTarget, platform::Component)

  public:
    InitialisationState _pInitialisationState() const override { return state; }
    void _pInitialisationState(InitialisationState value) override { state = value; }
    void OnStartInitialising() override;
    InitialisationState OnUpdateInitialising() override;

    InitialisationState state = InitialisationState::FINISHED;
    bool ready = false;
};

// A component that does not implement the target interface.
class NotATarget : public platform::Component {
    VELM_OBJECT(NotATarget, platform::Component)
};

}  // namespace velm::test
