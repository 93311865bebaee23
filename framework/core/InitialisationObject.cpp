/*
 * Ties a component's life to the facade's queue: waking adds it and destruction removes it. As a
 * job, its Start and Update run the derived hooks, and `_currentState` carries the progress
 * between them.
 */
#include "framework/core/InitialisationObject.h"

#include <algorithm>

#include "framework/core/InitialisationFacade.h"
#include "platform/core/Log.h"
#include "platform/scene/SceneObject.h"

void InitialisationObject::Reflect(platform::TypeBuilder<InitialisationObject>& type) {
    type.Field("_initDepends", &InitialisationObject::_initDepends);
}
VELM_DEFINE_TYPE(InitialisationObject, "InitialisationObject")

void InitialisationObject::AddInitialisationDependency(InitialisationObject* newDep) {
    if (newDep == nullptr) return;
    // Only a warning: the dependency is still stored below, once.
    if (_currentState == InitialisationState::FINISHED)
        platform::Log::Warning(
            "[InitialisationObject] Adding dependency: New dependency will have no effect because "
            "initialisaion has "
            "already finished",
            this);
    platform::Ref<InitialisationObject> dep(newDep);
    if (std::find(_initDepends.begin(), _initDepends.end(), dep) == _initDepends.end())
        _initDepends.push_back(dep);
}

void InitialisationObject::OnAwake() {
    // With no facade the object just stays waiting.
    if (InitialisationFacade* facade = InitialisationFacade::_pInstance()) facade->addToQueue(this);
    _currentState = InitialisationState::WAITING_TO_START;
}

void InitialisationObject::OnDestroyed() {
    // Marked finished so that code still reading the state does not wait for a destroyed object.
    _currentState = InitialisationState::FINISHED;
    if (InitialisationFacade::_pExists()) InitialisationFacade::_pInstance()->removeFromQueue(this);
}

std::string InitialisationObject::_pName() const {
    return sceneObject().name();
}

bool InitialisationObject::Start() {
    startInitialising();
    // True once the hook has moved the state on; the base hook does nothing, so it gives false.
    return _currentState != InitialisationState::WAITING_TO_START;
}

void InitialisationObject::Update() {
    _currentState = updateInitialisation();
}
