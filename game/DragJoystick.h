#pragma once
// An on-screen joystick where the finger pressed: a ring at the press point and a knob that
// follows the drag out to the ring's edge, shown while the pointer is held and the miner takes
// input. It only mirrors the drag the miner already steers by; it reads input and changes nothing.
//
// `_ring` and `_knob` are placed by their anchored position from the canvas's lower-left corner
// (anchors and pivot there and at their centre respectively), in canvas units.

#include "platform/core/Ref.h"
#include "platform/core/Reflection.h"
#include "platform/math/Vector2.h"
#include "platform/scene/Component.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"

// Where the knob sits for a drag of `drag` (canvas units) from the press point: the drag itself,
// shortened to `reach` when longer.
platform::Vector2 JoystickKnobOffset(const platform::Vector2& drag, float reach);

class DragJoystick : public platform::Component {
    VELM_OBJECT(DragJoystick, platform::Component)

  public:
    platform::Ref<platform::Canvas> _canvas;
    platform::Ref<platform::SceneObject> _ring;
    platform::Ref<platform::SceneObject> _knob;
    // How far the knob may leave the ring's centre, in canvas units.
    float _reach = 110;

    void OnUpdate() override;

  private:
    void Show(bool visible);

    platform::Vector2 pressedAt_{0, 0};
    bool held_ = false;
};
