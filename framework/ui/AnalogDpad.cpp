/*
 * Samples both axes once per update, derives four direction flags from them and raises an event
 * for each flag that changed. The previous flags are kept beside the current ones, and the
 * just-pressed and just-released getters compare the two until the next update.
 */
#include "framework/ui/AnalogDpad.h"

#include <utility>

#include "platform/input/Input.h"

AnalogDpad::AnalogDpad(std::string horzAxis, std::string vertAxis, float pressValueThreshold)
    : _horzAxis(std::move(horzAxis)),
      _vertAxis(std::move(vertAxis)),
      _pressValueThreshold(pressValueThreshold) {}

void AnalogDpad::RaiseEdge(bool isPressed, bool wasPressed, const platform::Event<>& pressed,
                           const platform::Event<>& released) {
    if (isPressed && !wasPressed) pressed.Raise();
    if (!isPressed && wasPressed) released.Raise();
}

void AnalogDpad::OnUpdate() {
    // Must run before the axes are read, or the old state is lost and no edge is ever seen.
    _wasPressedUp = _isPressedUp;
    _wasPressedDown = _isPressedDown;
    _wasPressedLeft = _isPressedLeft;
    _wasPressedRight = _isPressedRight;
    const float h = platform::Input::GetAxis(_horzAxis);
    const float v = platform::Input::GetAxis(_vertAxis);
    const float t = _pressValueThreshold;
    // A threshold above 0 keeps opposite directions exclusive; at 0 a centred axis would count as
    // both.
    _isPressedUp = v >= t;
    _isPressedDown = v <= -t;
    _isPressedLeft = h <= -t;
    _isPressedRight = h >= t;
    // Events go out after all four flags are set, so a listener reads the complete new state.
    RaiseEdge(_isPressedUp, _wasPressedUp, _onJustPressedUp, _onJustReleasedUp);
    RaiseEdge(_isPressedDown, _wasPressedDown, _onJustPressedDown, _onJustReleasedDown);
    RaiseEdge(_isPressedLeft, _wasPressedLeft, _onJustPressedLeft, _onJustReleasedLeft);
    RaiseEdge(_isPressedRight, _wasPressedRight, _onJustPressedRight, _onJustReleasedRight);
}
