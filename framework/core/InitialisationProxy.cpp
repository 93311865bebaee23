/*
 * Runs another component's initialisation as a facade job by forwarding the job hooks to its
 * ITarget. The target's answers are copied into `_currentState`, which decides when the proxy's
 * job is finished.
 */
#include "framework/core/InitialisationProxy.h"

#include "platform/core/Log.h"

void InitialisationProxy::Reflect(platform::TypeBuilder<InitialisationProxy>& type) {
    type.Field("_targetScript", &InitialisationProxy::_targetScript);
}
VELM_DEFINE_TYPE(InitialisationProxy, "InitialisationProxy")

void InitialisationProxy::OnAwake() {
    // A script replaces any `_target` set in code; without one, that `_target` is kept. A script
    // that lacks ITarget ends the method before the base OnAwake, so the proxy does not queue
    // itself.
    if (platform::Component* script = _targetScript.get()) {
        _target = platform::RefCast<ITarget>(_targetScript);
        if (!_target) {
            platform::Log::Error(
                LOG_TAG, "Target script '" + script->ToString() + "' does not implement ITarget interface",
                this);
            return;
        }
    }
    if (ITarget* target = _target.get()) target->_pInitialisationState(InitialisationState::WAITING_TO_START);
    InitialisationObject::OnAwake();
}

void InitialisationProxy::OnDestroyed() {
    if (ITarget* target = _target.get()) target->_pInitialisationState(InitialisationState::FINISHED);
    InitialisationObject::OnDestroyed();
}

void InitialisationProxy::startInitialising() {
    ITarget* target = _target.get();
    // Without a target the state stays at waiting, so Start reports false.
    if (target == nullptr) return;
    target->OnStartInitialising();
    _currentState = target->_pInitialisationState();
}

InitialisationState InitialisationProxy::updateInitialisation() {
    ITarget* target = _target.get();
    if (target == nullptr) return _currentState;
    _currentState = target->OnUpdateInitialising();
    return _currentState;
}
