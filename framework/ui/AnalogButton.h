#pragma once
// Turns an on/off button (a UI press and release, or a toggle) into a smooth value: while held
// the value follows a down curve over a set time, after release an up curve back. Both curves
// share one normalised time, so a release part-way continues from that point on the up curve.
// An opposite button (a brake against a throttle) cuts this one off while it is held.

#include <memory>

#include "platform/animation/AnimationCurve.h"
#include "platform/core/Ref.h"
#include "platform/scene/Component.h"

struct AnalogButtonParams {
    static constexpr const char* LOG_TAG = "[AnalogButtonParams] ";

    // Seconds from fully up to fully down, and the value over normalised time while held.
    float _downTime = 0;
    platform::AnimationCurve _downCurve;
    // Seconds from fully down to fully up, and the value over normalised time while released.
    float _upTime = 0;
    platform::AnimationCurve _upCurve;

    float _pDownTime() const { return _downTime; }
    void _pDownTime(float value) { _downTime = value; }
    float _pUpTime() const { return _upTime; }
    void _pUpTime(float value) { _upTime = value; }
    const platform::AnimationCurve& _pDownCurve() const { return _downCurve; }
    const platform::AnimationCurve& _pUpCurve() const { return _upCurve; }

    // Both times and the keys of both curves; the curves stay this object's own.
    void CopyFrom(const AnalogButtonParams& src) {
        _downTime = src._downTime;
        _upTime = src._upTime;
        _downCurve.keys(src._downCurve.keys());
        _upCurve.keys(src._upCurve.keys());
    }

    static void ReflectStruct(platform::StructBuilder<AnalogButtonParams>& s) {
        s.Field("_downTime", &AnalogButtonParams::_downTime)
            .Field("_downCurve", &AnalogButtonParams::_downCurve)
            .Field("_upTime", &AnalogButtonParams::_upTime)
            .Field("_upCurve", &AnalogButtonParams::_upCurve);
    }
};

class AnalogButtonCore {
  public:
    static constexpr const char* LOG_TAG = "[AnalogButtonCore] ";

    float _pValue() const;
    // 0 fully up, 1 fully down.
    float _pCurrTime() const { return _currTime; }
    void SetParams(const AnalogButtonParams& newParams) { _params.CopyFrom(newParams); }
    void SetFullyUp();
    void Update(bool buttonDown, float dt);

  private:
    AnalogButtonParams _params;
    bool _buttonDown = false;
    float _currTime = 0;
};

class AnalogButton : public platform::Component {
    VELM_OBJECT(AnalogButton, platform::Component)

  public:
    static constexpr const char* LOG_TAG = "[AnalogButton] ";

    AnalogButtonParams _params;
    platform::Ref<AnalogButton> _oppositeButton;
    bool _isToggle = false;

    float _pValue() const { return _core ? _core->_pValue() : 0.0f; }
    bool _pIsButtonDown() const { return _buttonDown; }
    const AnalogButtonCore* _pCore() const { return _core.get(); }

    // Bound to the UI's press and release events.
    void OnPressed();
    void OnReleased();

    void OnAwake() override;
    void OnStart() override;
    void OnUpdate() override;

  private:
    std::unique_ptr<AnalogButtonCore> _core;
    bool _buttonDown = false;
};
