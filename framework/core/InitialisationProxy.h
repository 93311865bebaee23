#pragma once
// Lets a component that is not an InitialisationObject take part in the ordered start-up: the
// proxy runs as the job and forwards to the target's ITarget implementation.
//
// In code, add the proxy to an inactive object, set `_targetScript` (or `_target`), then
// activate the object so the proxy wakes with its target.

#include "framework/core/InitialisationObject.h"
#include "framework/core/InitialisationState.h"
#include "platform/core/Ref.h"
#include "platform/scene/Component.h"

class InitialisationProxy : public InitialisationObject {
    VELM_OBJECT(InitialisationProxy, InitialisationObject)

  public:
    static constexpr const char* LOG_TAG = "[InitialisationProxy] ";

    class ITarget {
      public:
        virtual ~ITarget() = default;
        virtual InitialisationState _pInitialisationState() const = 0;
        virtual void _pInitialisationState(InitialisationState value) = 0;
        virtual void OnStartInitialising() = 0;
        virtual InitialisationState OnUpdateInitialising() = 0;
    };

    // The component that implements ITarget (set in the scene).
    platform::Ref<platform::Component> _targetScript;
    // Taken from `_targetScript` when the proxy wakes.
    platform::Ref<ITarget> _target;

    void OnAwake() override;
    void OnDestroyed() override;

  protected:
    void startInitialising() override;
    InitialisationState updateInitialisation() override;
};
