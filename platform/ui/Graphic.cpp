/*
 * Registers the colour and the raycast flag as data fields for graphics.
 */
#include "platform/ui/Graphic.h"

namespace platform {

void Graphic::Reflect(TypeBuilder<Graphic>& type) {
    type.Field("color", &Graphic::color_).Field("raycastTarget", &Graphic::raycastTarget_);
}

VELM_DEFINE_TYPE(Graphic, "Velm.UI.Graphic")

}  // namespace platform
