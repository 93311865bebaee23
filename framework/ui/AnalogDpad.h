#pragma once
// Turns two analogue input axes (a stick or d-pad) into four digital directions with pressed,
// just-pressed and just-released states and events, by one threshold. A direction counts as
// pressed exactly while its axis is at or beyond the threshold; there is no other dead zone.

#include <string>

#include "platform/core/Event.h"

class AnalogDpad {
  public:
    static constexpr const char* LOG_TAG = "[AnalogDpad] ";
    static constexpr const char* HORZ_AXIS_DEFAULT = "Horizontal";
    static constexpr const char* VERT_AXIS_DEFAULT = "Vertical";
    static constexpr float PRESS_VALUE_THRESHOLD_DEFAULT = 0.9f;

    explicit AnalogDpad(std::string horzAxis = HORZ_AXIS_DEFAULT, std::string vertAxis = VERT_AXIS_DEFAULT,
                        float pressValueThreshold = PRESS_VALUE_THRESHOLD_DEFAULT);

    // Called by the owner once per frame; raises edges in the order Up, Down, Left, Right.
    void OnUpdate();

    bool _pIsPressedUp() const { return _isPressedUp; }
    bool _pIsJustPressedUp() const { return _isPressedUp && !_wasPressedUp; }
    bool _pIsJustReleasedUp() const { return !_isPressedUp && _wasPressedUp; }
    bool _pIsPressedDown() const { return _isPressedDown; }
    bool _pIsJustPressedDown() const { return _isPressedDown && !_wasPressedDown; }
    bool _pIsJustReleasedDown() const { return !_isPressedDown && _wasPressedDown; }
    bool _pIsPressedLeft() const { return _isPressedLeft; }
    bool _pIsJustPressedLeft() const { return _isPressedLeft && !_wasPressedLeft; }
    bool _pIsJustReleasedLeft() const { return !_isPressedLeft && _wasPressedLeft; }
    bool _pIsPressedRight() const { return _isPressedRight; }
    bool _pIsJustPressedRight() const { return _isPressedRight && !_wasPressedRight; }
    bool _pIsJustReleasedRight() const { return !_isPressedRight && _wasPressedRight; }

    platform::Event<>& _pOnJustPressedUp() { return _onJustPressedUp; }
    platform::Event<>& _pOnJustReleasedUp() { return _onJustReleasedUp; }
    platform::Event<>& _pOnJustPressedDown() { return _onJustPressedDown; }
    platform::Event<>& _pOnJustReleasedDown() { return _onJustReleasedDown; }
    platform::Event<>& _pOnJustPressedLeft() { return _onJustPressedLeft; }
    platform::Event<>& _pOnJustReleasedLeft() { return _onJustReleasedLeft; }
    platform::Event<>& _pOnJustPressedRight() { return _onJustPressedRight; }
    platform::Event<>& _pOnJustReleasedRight() { return _onJustReleasedRight; }

  private:
    static void RaiseEdge(bool isPressed, bool wasPressed, const platform::Event<>& pressed,
                          const platform::Event<>& released);

    std::string _horzAxis;
    std::string _vertAxis;
    float _pressValueThreshold;
    bool _isPressedUp = false, _isPressedDown = false, _isPressedLeft = false, _isPressedRight = false;
    bool _wasPressedUp = false, _wasPressedDown = false, _wasPressedLeft = false, _wasPressedRight = false;
    platform::Event<> _onJustPressedUp, _onJustReleasedUp, _onJustPressedDown, _onJustReleasedDown;
    platform::Event<> _onJustPressedLeft, _onJustReleasedLeft, _onJustPressedRight, _onJustReleasedRight;
};
