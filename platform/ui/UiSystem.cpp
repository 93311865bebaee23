/*
 * Turns the primary pointer's down, held and up states into clicks and scroll drags. A down
 * records what lies under the pointer, a held pointer may turn that press into a drag, and an up
 * repeats the hit test and clicks only what both ends share. These steps work on the same press
 * members, which EndPress clears. The hit tests walk the canvases with a visitor that keeps the
 * last match.
 */
#include "platform/ui/UiSystem.h"

#include <exception>
#include <string>
#include <vector>

#include "platform/core/Log.h"
#include "platform/input/Input.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasWalk.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/PointerClickHandler.h"
#include "platform/ui/ScrollRect.h"

namespace platform {

namespace {

// Graphics decide first: once an element has a living one, its button no longer counts by itself.
// A button whose only graphic has raycastTarget off is therefore not hit on its own element.
bool IsRaycastTarget(const SceneObject& element) {
    bool hasGraphic = false;
    for (const auto& component : element.components()) {
        const Graphic* graphic = ComponentAs<Graphic>(component.get());
        if (graphic == nullptr || !graphic->IsAlive()) continue;
        hasGraphic = true;
        if (graphic->enabled() && graphic->raycastTarget()) return true;
    }
    // A bare button is hit through its own rectangle.
    return !hasGraphic && element.GetComponent<Button>() != nullptr;
}

class HitVisitor final : public detail::CanvasVisitor {
  public:
    explicit HitVisitor(const Vector2& point) : point_(point) {}
    void PushClip(const Rect& screenRect) override {
        // Each clip is stored already intersected with those around it, so the back of the stack
        // is the whole visible area. Along one axis, 0 to 100 followed by 50 to 200 leaves 50 to
        // 100.
        clips_.push_back(clips_.empty() ? screenRect : detail::Intersect(clips_.back(), screenRect));
    }
    void PopClip() override { clips_.pop_back(); }
    void Visit(SceneObject& element, const Rect& screenRect) override {
        Rect area = clips_.empty() ? screenRect : detail::Intersect(clips_.back(), screenRect);
        if (area.Contains(point_)) topmost_ = &element;  // later is on top
    }
    bool Wants(const SceneObject& element) const override { return IsRaycastTarget(element); }
    SceneObject* topmost() const { return topmost_; }

  private:
    Vector2 point_;
    std::vector<Rect> clips_;
    SceneObject* topmost_ = nullptr;
};

// The first component of type T on the element or above it, as the pointer's events bubble up.
template <class T>
T* HandlerFor(SceneObject* element) {
    for (SceneObject* o = element; o != nullptr; o = o->parent())
        if (T* handler = o->GetComponent<T>(); handler != nullptr) return handler;
    return nullptr;
}

}  // namespace

SceneObject* UiSystem::Raycast(const Vector2& screenPoint) {
    HitVisitor visitor(screenPoint);
    // One visitor serves all canvases, so a hit on a later canvas replaces one on an earlier
    // canvas.
    for (Canvas* canvas : Canvas::RootCanvases())
        detail::WalkCanvas(*canvas, visitor);
    return visitor.topmost();
}

SceneObject* UiSystem::RaycastFrom(const Vector2& screenPoint, const SceneObject& from) {
    HitVisitor visitor(screenPoint);
    detail::WalkCanvasesFrom(Canvas::RootCanvases(), from, visitor);
    return visitor.topmost();
}

void UiSystem::InputEvents() {
    bool down = Input::GetPointerDown();
    bool held = Input::GetPointer();
    bool up = Input::GetPointerUp();
    // Once every frame, so that anyone reading the screen places of elements (the scripted
    // player) reads this frame's layout; an unchanged canvas costs next to nothing.
    Canvas::UpdateLayoutAll();
    // A held pointer counts only while a press recorded by PointerDown is still active.
    if (!down && !up && !(held && pressActive_)) return;
    Vector2 position = Input::pointerPosition();
    // Down runs before up, so a frame that reports both still makes a complete click.
    if (down) PointerDown(position);
    if (held) PointerHeld(position);
    if (up) PointerUp(position);
}

void UiSystem::PointerDown(const Vector2& position) {
    // A press whose release never arrived is closed first, so its scroll view gets EndDrag before
    // the target is replaced.
    EndPress();
    SceneObject* hit = Raycast(position);
    pressActive_ = true;
    pressPosition_ = position;
    pressed_ = HandlerFor<Button>(hit);
    pressedHandler_ = HandlerFor<IPointerClickHandler>(hit);
    ScrollRect* scroll = HandlerFor<ScrollRect>(hit);
    // The nearest scroll view decides alone: if it is disabled, one further up is not tried.
    dragTarget_ = scroll != nullptr && scroll->isActiveAndEnabled() ? scroll : nullptr;
}

void UiSystem::PointerHeld(const Vector2& position) {
    ScrollRect* scroll = dragTarget_.get();
    if (!pressActive_ || scroll == nullptr) return;
    if (!dragging_) {
        // Squared lengths are compared. A move of (6, 8) gives 100, which is not below 100, so a
        // drag starts at exactly 10 pixels.
        if ((position - pressPosition_).sqrMagnitude() < DRAG_THRESHOLD * DRAG_THRESHOLD) return;
        dragging_ = true;
        // Offsets count from here and not from the press, so the first Drag gets zero and the
        // content does not jump by the threshold.
        dragOrigin_ = position;
        pressed_.Reset();  // a drag is not a click
        pressedHandler_.Reset();
        scroll->BeginDrag();
    }
    scroll->Drag(position - dragOrigin_);
}

void UiSystem::PointerUp(const Vector2& position) {
    if (!pressActive_) return;
    // Copied because EndPress resets the members. Clearing them before any callback runs means
    // that the callbacks find no press active.
    Ref<Button> pressed = pressed_;
    Ref<IPointerClickHandler> pressedHandler = pressedHandler_;
    EndPress();
    SceneObject* hit = Raycast(position);
    if (IPointerClickHandler* handler = pressedHandler.get();
        handler != nullptr && HandlerFor<IPointerClickHandler>(hit) == handler) {
        ClickHandler(*handler, position);
    }
    Button* button = pressed.get();
    // The handler and the button are looked up separately, so one release can trigger both, the
    // handler first. Pressing one button and releasing over another clicks neither.
    if (button == nullptr || HandlerFor<Button>(hit) != button || !button->IsInteractable()) return;
    try {
        button->onClick().Invoke();
    } catch (const std::exception& e) {
        Log::Error(LOG_TAG, "Exception in onClick of " + button->ToString() + ": " + e.what(), button);
    } catch (...) {
        Log::Error(LOG_TAG, "Unknown exception in onClick of " + button->ToString(), button);
    }
}

void UiSystem::ClickHandler(IPointerClickHandler& handler, const Vector2& position) {
    // A handler must also be a Component, since this reference cast throws otherwise.
    const auto& component = dynamic_cast<const Component&>(handler);
    if (!component.isActiveAndEnabled()) return;
    try {
        handler.OnPointerClick(PointerEventData{position});
    } catch (const std::exception& e) {
        Log::Error(LOG_TAG, "Exception in the click of " + component.ToString() + ": " + e.what(),
                   &component);
    } catch (...) {
        Log::Error(LOG_TAG, "Unknown exception in the click of " + component.ToString(), &component);
    }
}

void UiSystem::EndPress() {
    // EndDrag needs the target, so it comes before the resets. Without a running drag this only
    // clears state.
    if (dragging_) {
        if (ScrollRect* scroll = dragTarget_.get(); scroll != nullptr) scroll->EndDrag();
    }
    pressed_.Reset();
    pressedHandler_.Reset();
    dragTarget_.Reset();
    pressActive_ = false;
    dragging_ = false;
}

}  // namespace platform
