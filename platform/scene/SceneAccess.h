#pragma once
// What other engine modules may ask of the loop's bookkeeping on a component, read-only.
// Physics uses it to send contact hooks only to components the loop has woken and is not
// destroying. Nothing above the engine layer includes this header.

#include "platform/scene/Component.h"

namespace platform {

class SceneAccess {
  public:
    // OnAwake has run.
    static bool Woken(const Component& component) { return component.state_.awoken; }
    // OnEnable ran and OnDisable has not.
    static bool EnableCalled(const Component& component) { return component.state_.enabledCalled; }
    // In a destroy batch: its hooks are running or have run.
    static bool Destroying(const Component& component) { return component.state_.destroying; }
};

}  // namespace platform
