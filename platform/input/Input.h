#pragma once
// What the player does this frame, as the engine reports it: the primary pointer (first touch
// or left mouse button) with its position in pixels from the bottom-left, y up; keys; axes;
// touches; the gyroscope. Filled once per frame by the input system from an InputSource.

#include <array>
#include <map>
#include <string>

#include "platform/input/KeyCode.h"
#include "platform/math/Vector2.h"
#include "platform/math/Vector3.h"

namespace platform {

// The raw state a source reports; edges (down/up this frame) are derived from it.
struct InputSnapshot {
    bool pointerHeld = false;
    Vector2 pointerPosition;
    int touchCount = 0;  // touches on the screen (a held mouse counts as none)
    std::array<bool, static_cast<std::size_t>(KeyCode::Count)> keys{};
    std::map<std::string, float> axes;  // source-supplied axes, beside the keyboard ones
    bool gyroEnabled = false;
    Vector3 gravity;
    // Presses that began and ended between two frames still count as one down and one up.
    int pressesSinceLastFrame = 0;
};

class Input {
  public:
    static bool GetPointerDown() { return state().pointerDown; }
    static bool GetPointer() { return state().current.pointerHeld; }
    static bool GetPointerUp() { return state().pointerUp; }
    static Vector2 pointerPosition() { return state().current.pointerPosition; }

    // The engine's mouse calls; button 0 is the primary pointer.
    static bool GetMouseButtonDown(int button) { return button == 0 && GetPointerDown(); }
    static bool GetMouseButton(int button) { return button == 0 && GetPointer(); }
    static bool GetMouseButtonUp(int button) { return button == 0 && GetPointerUp(); }
    static Vector3 mousePosition() { return Vector3(pointerPosition().x, pointerPosition().y, 0.0f); }
    static int touchCount() { return state().current.touchCount; }

    static bool GetKey(KeyCode key);
    static bool GetKeyDown(KeyCode key);
    static bool GetKeyUp(KeyCode key);
    // "Horizontal" and "Vertical" from the arrow keys and WASD, -1..1, plus any source axis.
    static float GetAxis(const std::string& name);
    static float GetAxisRaw(const std::string& name) { return GetAxis(name); }

    static bool gyroEnabled() { return state().current.gyroEnabled; }
    static Vector3 gyroGravity() { return state().current.gravity; }

    // Moves to the next frame's snapshot (the input system does this once per frame).
    static void Advance(const InputSnapshot& next);
    static void Reset();

  private:
    struct State {
        InputSnapshot previous;
        InputSnapshot current;
        bool pointerDown = false;
        bool pointerUp = false;
    };
    static State& state();
};

}  // namespace platform
