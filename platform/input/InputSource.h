#pragma once
// Where input comes from: the window's mouse and keyboard, or a script (tests, the autoplayer).

#include "platform/input/Input.h"
#include "platform/scene/World.h"

namespace platform {

class InputSource {
  public:
    virtual ~InputSource() = default;
    // The state to show in the coming frame.
    virtual InputSnapshot Poll() = 0;
};

// Input driven by code: set what the pointer and keys do before the frame that should see it.
class ScriptedInput final : public InputSource {
  public:
    void Press(const Vector2& position);
    void MoveTo(const Vector2& position);
    void Release();
    // A press and release that the next frame sees as both down and up.
    void Tap(const Vector2& position);
    void SetKey(KeyCode key, bool held);
    void SetAxis(const std::string& name, float value);
    void SetGyro(bool enabled, const Vector3& gravity);
    void SetTouchCount(int count);
    bool pointerHeld() const { return next_.pointerHeld; }
    Vector2 pointerPosition() const { return next_.pointerPosition; }

    InputSnapshot Poll() override;

  private:
    InputSnapshot next_;
};

// Feeds the frame's input phase from a source.
class InputSystem final : public FrameSystem {
  public:
    explicit InputSystem(InputSource& source) : source_(&source) {}
    void SetSource(InputSource& source) { source_ = &source; }
    void InputEvents() override { Input::Advance(source_->Poll()); }

  private:
    InputSource* source_;
};

}  // namespace platform
