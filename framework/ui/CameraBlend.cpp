/*
 * Advances a clock, eases it into a fraction from start to target, and writes the interpolated
 * state to the camera on each update. The chasing overload replaces the target and then takes the
 * same step.
 */
#include "framework/ui/CameraBlend.h"

#include <utility>

namespace VelmEngine {

CameraBlend::CameraBlend(platform::Camera* blendCamera, const CameraState& start, const CameraState& target,
                         float duration, Easing::EaseType easeType, Action onComplete)
    : _blendCamera(blendCamera),
      _duration(duration),
      _easeType(easeType),
      _onComplete(std::move(onComplete)),
      _startState(start),
      _targetState(target),
      _blendState(start) {
    _blendState.CopyTo(_blendCamera.get());
}

void CameraBlend::Update(float dt) {
    _clock += dt;
    // Stops an overshoot: at 0.9 of a 1 second blend, a dt of 0.2 gives 1.0 and not 1.1.
    if (_clock > _duration) {
        _clock = _duration;
    }
    const float t = Easing::Ease(_easeType, _clock, _duration, 0.0f, 1.0f);
    _blendState.Lerp(_startState, _targetState, t);
    _blendState.CopyTo(_blendCamera.get());
    // Completion is an event, not a state: an owner that keeps updating is not told again.
    if (_clock >= _duration && !_completed) {
        // Set before the callback, so a callback that calls Update again does not trigger a second
        // report.
        _completed = true;
        if (_onComplete) {
            _onComplete();
        }
    }
}

void CameraBlend::Update(const platform::Camera* target, float dt) {
    // With a null camera the previous target stays in force.
    _targetState.CopyFrom(target);
    Update(dt);
}

}  // namespace VelmEngine
