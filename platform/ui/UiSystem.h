#pragma once
// Takes the primary pointer to the UI canvases in the frame's input phase: a button is clicked
// when the pointer is released over the button it went down on; a press that moves more than
// DRAG_THRESHOLD pixels over a scroll view drags its content instead (and clicks nothing). Any
// component that is an IPointerClickHandler gets its clicks the same way. The
// game still sees every press through Input: nothing is taken away from it.
//
// The program (or a test) creates one and adds it with World::Get().AddSystem after the input
// system, so that it sees this frame's pointer, and removes it before destroying it.

#include "platform/math/Vector2.h"
#include "platform/scene/World.h"

namespace platform {

class Button;
class IPointerClickHandler;
class ScrollRect;
class SceneObject;

class UiSystem final : public FrameSystem {
  public:
    static constexpr const char* LOG_TAG = "[UiSystem] ";
    static constexpr float DRAG_THRESHOLD = 10.0f;

    void InputEvents() override;

    // The element the pointer would hit at a screen point: the topmost raycast target on the
    // active canvases (inside every mask above it), or null.
    static SceneObject* Raycast(const Vector2& screenPoint);
    // What Raycast returns when that is `from` or an element drawn over it (below it or after
    // it), else null; the elements before `from` are not hit-tested, so whether a press at the
    // point reaches `from` costs a part of the walk.
    static SceneObject* RaycastFrom(const Vector2& screenPoint, const SceneObject& from);

  private:
    void PointerDown(const Vector2& position);
    void PointerHeld(const Vector2& position);
    void PointerUp(const Vector2& position);
    void EndPress();
    static void ClickHandler(IPointerClickHandler& handler, const Vector2& position);

    Ref<Button> pressed_;
    Ref<IPointerClickHandler> pressedHandler_;
    Ref<ScrollRect> dragTarget_;
    bool pressActive_ = false;
    bool dragging_ = false;
    Vector2 pressPosition_;
    Vector2 dragOrigin_;
};

}  // namespace platform
