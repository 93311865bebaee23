/*
 * Holds the pointer, key and sensor state that a script sets, and hands out a copy once per poll.
 * Setters change the pending snapshot in place, so held state carries over from frame to frame,
 * while counted presses last for a single poll.
 */
#include "platform/input/InputSource.h"

namespace platform {

void ScriptedInput::Press(const Vector2& position) {
    next_.pointerHeld = true;
    next_.pointerPosition = position;
}

void ScriptedInput::MoveTo(const Vector2& position) {
    next_.pointerPosition = position;
}

void ScriptedInput::Release() {
    next_.pointerHeld = false;
}

// Ends any hold in progress: the press survives only in the counter, so two taps before one poll
// count as 2.
void ScriptedInput::Tap(const Vector2& position) {
    next_.pointerPosition = position;
    next_.pointerHeld = false;
    ++next_.pressesSinceLastFrame;
}

void ScriptedInput::SetKey(KeyCode key, bool held) {
    auto i = static_cast<std::size_t>(key);
    // Index 0 and indices past the array are ignored.
    if (i > 0 && i < next_.keys.size()) next_.keys[i] = held;
}

void ScriptedInput::SetAxis(const std::string& name, float value) {
    next_.axes[name] = value;
}

void ScriptedInput::SetGyro(bool enabled, const Vector3& gravity) {
    next_.gyroEnabled = enabled;
    next_.gravity = gravity;
}

void ScriptedInput::SetTouchCount(int count) {
    next_.touchCount = count < 0 ? 0 : count;
}

InputSnapshot ScriptedInput::Poll() {
    InputSnapshot out = next_;
    next_.pressesSinceLastFrame = 0;
    return out;
}

}  // namespace platform
