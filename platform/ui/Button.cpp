/*
 * Registers the button's type and describes its interactable flag and click event.
 */
#include "platform/ui/Button.h"

namespace platform {

void Button::Reflect(TypeBuilder<Button>& type) {
    type.Field("interactable", &Button::interactable_).Field("onClick", &Button::onClick_);
}

VELM_DEFINE_TYPE(Button, "Velm.UI.Button")

}  // namespace platform
