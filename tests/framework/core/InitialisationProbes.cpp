/*
 * Provides start-up participants whose progress the tests control and whose starts and finishes go
 * into one shared journal. One finishes after a set number of updates, another waits for a flag.
 */
#include "tests/framework/core/InitialisationProbes.h"

#include "platform/scene/SceneObject.h"

namespace velm::test {

std::vector<std::string>& InitJournal() {
    static std::vector<std::string> journal;
    // The static initialiser registers the clearing callback once, on first use, so a static reset
    // empties the journal without destroying it and references to it remain valid.
    static const bool registered = platform::StaticReset::Register([] { journal.clear(); });
    (void)registered;
    return journal;
}

void ProbeInit::Reflect(platform::TypeBuilder<ProbeInit>& type) {
    type.Field("_updatesToFinish", &ProbeInit::_updatesToFinish);
}
VELM_DEFINE_TYPE(ProbeInit, "Tests.ProbeInit")

void ProbeInit::startInitialising() {
    InitJournal().push_back("start " + sceneObject().name());
    _currentState = InitialisationState::INITIALISING;
}

InitialisationState ProbeInit::updateInitialisation() {
    // The count goes up before the comparison: with 3 updates to finish, calls one and two keep
    // initialising and the third finishes. A value of 1 or less finishes on the first call.
    if (++updates < _updatesToFinish) return InitialisationState::INITIALISING;
    InitJournal().push_back("finish " + sceneObject().name());
    return InitialisationState::FINISHED;
}

void ProbeTarget::Reflect(platform::TypeBuilder<ProbeTarget>&) {}
VELM_DEFINE_TYPE(ProbeTarget, "Tests.ProbeTarget")

void ProbeTarget::OnStartInitialising() {
    InitJournal().push_back("start target");
    state = InitialisationState::INITIALISING;
}

InitialisationState ProbeTarget::OnUpdateInitialising() {
    // Without the flag the state is returned unchanged, so the target keeps initialising until a
    // test sets ready.
    if (ready) state = InitialisationState::FINISHED;
    return state;
}

void NotATarget::Reflect(platform::TypeBuilder<NotATarget>&) {}
VELM_DEFINE_TYPE(NotATarget, "Tests.NotATarget")

}  // namespace velm::test
