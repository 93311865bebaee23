/*
 * Keeps the last two input snapshots in one static state and derives key and pointer edges from
 * them. Advance must run once per frame: a second call with the same snapshot would make both
 * equal, and the key edges would be gone before anyone read them.
 */
#include "platform/input/Input.h"

#include <algorithm>

#include "platform/core/StaticReset.h"

namespace platform {

namespace {
// The constant exists for its initializer, which registers the reset during static initialization.
[[maybe_unused]] const bool resetRegistered = StaticReset::Register([] { Input::Reset(); });
std::size_t Index(KeyCode key) {
    return static_cast<std::size_t>(key);
}
bool ValidKey(KeyCode key) {
    return key > KeyCode::None && key < KeyCode::Count;
}
}  // namespace

Input::State& Input::state() {
    static State s;
    return s;
}

void Input::Advance(const InputSnapshot& next) {
    State& s = state();
    s.previous = s.current;
    s.current = next;
    bool wasHeld = s.previous.pointerHeld;
    // A tap between two frames leaves the pointer up in both snapshots; a press count of 1 still
    // sets both edges.
    s.pointerDown = (!wasHeld && next.pointerHeld) || next.pressesSinceLastFrame > 0;
    s.pointerUp = (wasHeld && !next.pointerHeld) || (next.pressesSinceLastFrame > 0 && !next.pointerHeld);
    s.current.pressesSinceLastFrame = 0;
}

void Input::Reset() {
    state() = State{};
}

bool Input::GetKey(KeyCode key) {
    return ValidKey(key) && state().current.keys[Index(key)];
}
bool Input::GetKeyDown(KeyCode key) {
    return ValidKey(key) && state().current.keys[Index(key)] && !state().previous.keys[Index(key)];
}
bool Input::GetKeyUp(KeyCode key) {
    return ValidKey(key) && !state().current.keys[Index(key)] && state().previous.keys[Index(key)];
}

float Input::GetAxis(const std::string& name) {
    float value = 0.0f;
    if (name == "Horizontal") {
        value += (GetKey(KeyCode::RightArrow) || GetKey(KeyCode::D)) ? 1.0f : 0.0f;
        value -= (GetKey(KeyCode::LeftArrow) || GetKey(KeyCode::A)) ? 1.0f : 0.0f;
    } else if (name == "Vertical") {
        value += (GetKey(KeyCode::UpArrow) || GetKey(KeyCode::W)) ? 1.0f : 0.0f;
        value -= (GetKey(KeyCode::DownArrow) || GetKey(KeyCode::S)) ? 1.0f : 0.0f;
    }
    // Opposite keys cancel to 0. A right key plus a source axis of 0.5 makes 1.5, clamped to 1.
    if (auto it = state().current.axes.find(name); it != state().current.axes.end()) value += it->second;
    return std::clamp(value, -1.0f, 1.0f);
}

}  // namespace platform
