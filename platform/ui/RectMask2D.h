#pragma once
// Clips the elements of its object and everything below it to the object's rectangle, for
// painting and for the pointer alike (scroll view viewports).

#include "platform/scene/Component.h"

namespace platform {

class RectMask2D final : public Component {
    VELM_OBJECT(RectMask2D, Component)
};

}  // namespace platform
