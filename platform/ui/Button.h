#pragma once
// A clickable element. The UI system clicks it when the primary pointer is released over the
// button it was pressed on, while the button is interactable; the click calls the persistent calls
// of `onClick` and then its code listeners. The pointer hits the button through a graphic on its
// object or below it (or, with no graphic on its object, through its own rectangle).

#include "platform/scene/Component.h"
#include "platform/ui/UiEvent.h"

namespace platform {

using ButtonClickedEvent = UiEvent<>;

class Button final : public Component {
    VELM_OBJECT(Button, Component)

  public:
    bool interactable() const { return interactable_; }
    void interactable(bool value) { interactable_ = value; }
    // Interactable, enabled and on an active object.
    bool IsInteractable() const { return interactable_ && isActiveAndEnabled(); }

    ButtonClickedEvent& onClick() { return onClick_; }
    const ButtonClickedEvent& onClick() const { return onClick_; }

  private:
    bool interactable_ = true;
    ButtonClickedEvent onClick_;
};

}  // namespace platform
