/*
 * Steps a small state machine that sends the scripted input at most one press, move or release per
 * call, so each lands in its own frame. A click under way takes over whichever call comes next and
 * drops that call's argument, so callers must ask again. A click takes two calls from rest and
 * three from a drag.
 */
#include "app/mining_game/autoplay/PointerDriver.h"

#include <algorithm>

#include "app/mining_game/autoplay/ScreenButtons.h"
#include "platform/device/Screen.h"

namespace velm::app {

using platform::Vector2;

void PointerDriver::Drag(const Vector2& screenDirection) {
    if (clicking()) return ContinueClick();
    if (phase_ == Phase::Up) {
        // The press frame only: the game measures the drag from where the finger went down.
        pressPoint_ = ChooseDragPressPoint();
        input_.Press(pressPoint_);
        phase_ = Phase::Dragging;
        return;
    }
    const Vector2 direction = screenDirection.normalized();
    if (direction == Vector2::zero) return;
    const float side = static_cast<float>(std::min(platform::Screen::width(), platform::Screen::height()));
    // Measured from the press point, so repeated calls do not add up: on a 1080 by 1920 screen the
    // finger is held 129.6 pixels away.
    input_.MoveTo(pressPoint_ + direction * (side * DRAG_LENGTH_SCREEN_SHARE));
}

void PointerDriver::Release() {
    if (clicking()) return ContinueClick();
    // Repeated calls while the finger is up send nothing.
    if (phase_ == Phase::Dragging) input_.Release();
    phase_ = Phase::Up;
}

void PointerDriver::Click(const Vector2& point) {
    if (clicking()) return ContinueClick();
    clickPoint_ = point;
    if (phase_ == Phase::Dragging) {
        // Let go of the drag first, so the press over the button is a fresh one.
        input_.Release();
        phase_ = Phase::ClickPending;
        return;
    }
    input_.Press(clickPoint_);
    phase_ = Phase::ClickDown;
}

void PointerDriver::ContinueClick() {
    if (phase_ == Phase::ClickPending) {
        input_.Press(clickPoint_);
        phase_ = Phase::ClickDown;
    } else {
        input_.Release();
        phase_ = Phase::Up;
    }
}

Vector2 PointerDriver::ChooseDragPressPoint() {
    // Shares of the screen in order of preference; on 1080 by 1920 the first is (540, 576), also
    // used when buttons cover all of them.
    static constexpr Vector2 CANDIDATES[] = {{0.5f, 0.3f}, {0.5f, 0.45f}, {0.3f, 0.3f}, {0.7f, 0.3f},
                                             {0.5f, 0.6f}, {0.3f, 0.6f},  {0.7f, 0.6f}, {0.5f, 0.15f}};
    const Vector2 screen(static_cast<float>(platform::Screen::width()),
                         static_cast<float>(platform::Screen::height()));
    for (const Vector2& share : CANDIDATES) {
        const Vector2 point = Vector2::Scale(share, screen);
        if (ScreenButtons::ButtonAt(point) == nullptr) return point;
    }
    return Vector2::Scale(CANDIDATES[0], screen);
}

}  // namespace velm::app
