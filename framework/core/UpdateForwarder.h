#pragma once
// Calls one action once per frame, for objects that are not components themselves. Its scene
// object survives scene loads; the owner names the object and sets the action.

#include "platform/core/Delegate.h"
#include "platform/core/Reflection.h"
#include "platform/scene/Component.h"

class UpdateForwarder : public platform::Component {
    VELM_OBJECT(UpdateForwarder, platform::Component)

  public:
    // May be none.
    platform::Delegate<void()> OnUpdateFunction;

    void OnAwake() override;
    void OnUpdate() override;
};
