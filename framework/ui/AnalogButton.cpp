/*
 * Steps a normalised time between 0 and 1 and reads the value from the curve of the current
 * direction. The component creates its core in OnAwake, gives it the parameters in OnStart and
 * steps it in OnUpdate.
 */
#include "framework/ui/AnalogButton.h"

#include <algorithm>

#include "platform/scene/Time.h"

float AnalogButtonCore::_pValue() const {
    return _buttonDown ? _params._downCurve.Evaluate(_currTime) : _params._upCurve.Evaluate(_currTime);
}

void AnalogButtonCore::SetFullyUp() {
    _buttonDown = false;
    _currTime = 0;
}

void AnalogButtonCore::Update(bool buttonDown, float dt) {
    _buttonDown = buttonDown;
    // A full travel takes the set time: with _downTime 0.5, a dt of 0.1 adds 0.2. A time of 0
    // jumps straight to the end, which also avoids the division.
    if (buttonDown)
        _currTime = _params._downTime > 0 ? std::min(_currTime + dt / _params._downTime, 1.0f) : 1.0f;
    else
        _currTime = _params._upTime > 0 ? std::max(_currTime - dt / _params._upTime, 0.0f) : 0.0f;
}

void AnalogButton::OnAwake() {
    _core = std::make_unique<AnalogButtonCore>();
}

void AnalogButton::OnStart() {
    _core->SetParams(_params);
}

void AnalogButton::OnUpdate() {
    const AnalogButton* opposite = _oppositeButton.get();
    // Drops to 0 without running the up curve; when both buttons are held, neither is reset here.
    if (opposite != nullptr && opposite->_buttonDown && !_buttonDown) _core->SetFullyUp();
    _core->Update(_buttonDown, platform::Time::deltaTime());
}

void AnalogButton::OnPressed() {
    _buttonDown = _isToggle ? !_buttonDown : true;
    // With dt 0 a timed button only switches curves, while one with time 0 reaches its end at
    // once.
    if (_core) _core->Update(_buttonDown, 0);
}

void AnalogButton::OnReleased() {
    if (_isToggle) return;
    _buttonDown = false;
    if (_core) _core->Update(_buttonDown, 0);
}

void AnalogButton::Reflect(platform::TypeBuilder<AnalogButton>& type) {
    type.Field("_params", &AnalogButton::_params)
        .Field("_oppositeButton", &AnalogButton::_oppositeButton)
        .Field("_isToggle", &AnalogButton::_isToggle)
        .Method("OnPressed", &AnalogButton::OnPressed)
        .Method("OnReleased", &AnalogButton::OnReleased);
}
VELM_DEFINE_TYPE(AnalogButton, "AnalogButton")
