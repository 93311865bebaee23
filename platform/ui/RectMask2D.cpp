/*
 * Registers the mask type, which has no data fields of its own.
 */
#include "platform/ui/RectMask2D.h"

namespace platform {

void RectMask2D::Reflect(TypeBuilder<RectMask2D>&) {}

VELM_DEFINE_TYPE(RectMask2D, "Velm.UI.RectMask2D")

}  // namespace platform
