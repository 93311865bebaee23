#pragma once
// The throw button's face in the colour of what a press would do: its own colour while TNT is
// carried, a dim one at none (a press then throws nothing).

#include "platform/core/Ref.h"
#include "platform/core/Reflection.h"
#include "platform/math/Color.h"
#include "platform/scene/Component.h"
#include "platform/ui/Image.h"

class TntButtonShade : public platform::Component {
    VELM_OBJECT(TntButtonShade, platform::Component)

  public:
    platform::Ref<platform::Image> _face;
    platform::Color _armedColour{0.74f, 0.15f, 0.1f, 0.95f};
    platform::Color _emptyColour{0.3f, 0.22f, 0.21f, 0.8f};

    void OnUpdate() override;
};
