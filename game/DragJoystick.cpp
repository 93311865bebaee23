/*
 * Each frame, turns the pointer into canvas units, remembers where it was pressed, and places a
 * ring there with a knob at the limited drag. The parts are hidden on release, and while there is
 * no miner or its input is locked.
 */
#include "game/DragJoystick.h"

#include "game/Player.h"
#include "platform/input/Input.h"

void DragJoystick::Reflect(platform::TypeBuilder<DragJoystick>& type) {
    type.Field("_canvas", &DragJoystick::_canvas)
        .Field("_ring", &DragJoystick::_ring)
        .Field("_knob", &DragJoystick::_knob)
        .Field("_reach", &DragJoystick::_reach);
}

VELM_DEFINE_TYPE(DragJoystick, "DragJoystick")

platform::Vector2 JoystickKnobOffset(const platform::Vector2& drag, float reach) {
    const float length = drag.magnitude();
    if (reach <= 0) return {0, 0};
    if (length <= reach) return drag;
    // Keeps the direction and cuts the length: a drag of (300, 400) is 500 long, so a reach of 110
    // scales it by 0.22 to (66, 88).
    return drag * (reach / length);
}

namespace {

void Place(const platform::Ref<platform::SceneObject>& object, const platform::Vector2& at) {
    if (object)
        if (auto* rect = object->GetComponent<platform::RectTransform>()) rect->anchoredPosition(at);
}

}  // namespace

void DragJoystick::Show(bool visible) {
    for (const platform::Ref<platform::SceneObject>* part : {&_ring, &_knob})
        if (platform::SceneObject* object = part->get(); object != nullptr && object->activeSelf() != visible)
            object->SetActive(visible);
}

void DragJoystick::OnUpdate() {
    const PlayerController* miner = PlayerController::_pInstance();
    const platform::Canvas* canvas = _canvas.get();
    const float scale = canvas != nullptr ? canvas->scaleFactor() : 1.0f;
    if (miner == nullptr || miner->_pInputLocked() || scale <= 0) {
        // Forgetting the press means a finger still down when input unlocks shows nothing until it
        // presses again.
        held_ = false;
        Show(false);
        return;
    }
    const platform::Vector2 pointer = platform::Input::pointerPosition() / scale;
    if (platform::Input::GetPointerDown()) {
        pressedAt_ = pointer;
        held_ = true;
    }
    if (held_ && platform::Input::GetPointer()) {
        Place(_ring, pressedAt_);
        Place(_knob, pressedAt_ + JoystickKnobOffset(pointer - pressedAt_, _reach));
        Show(true);
    }
    // Checked last, so a press and release within one frame ends hidden.
    if (platform::Input::GetPointerUp() || !platform::Input::GetPointer()) {
        held_ = false;
        Show(false);
    }
}
