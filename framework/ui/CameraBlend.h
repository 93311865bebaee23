#pragma once
// Moves one camera from a start state to a target state over a duration along an easing curve,
// and reports once when it gets there.

#include <functional>

#include "framework/ui/CameraState.h"
#include "framework/util/Easing.h"
#include "platform/core/Ref.h"

namespace VelmEngine {

class CameraBlend {
  public:
    static constexpr const char* LOG_TAG = "[CameraBlend] ";
    using Action = std::function<void()>;

    // Applies the start state to the camera at once.
    CameraBlend(platform::Camera* blendCamera, const CameraState& start, const CameraState& target,
                float duration, Easing::EaseType easeType, Action onComplete);

    // One step of dt seconds. The completion runs once, on the step that reaches the duration.
    void Update(float dt);
    // Re-reads the target from `target` first, so the blend can chase a moving camera.
    void Update(const platform::Camera* target, float dt);

    float _pClock() const { return _clock; }
    bool _pIsComplete() const { return _completed; }
    const CameraState& _pBlendState() const { return _blendState; }

  private:
    platform::Ref<platform::Camera> _blendCamera;
    float _duration = 0.0f;
    Easing::EaseType _easeType = Easing::EaseType::Linear;
    Action _onComplete;
    CameraState _startState;
    CameraState _targetState;
    CameraState _blendState;
    float _clock = 0.0f;
    bool _completed = false;
};

}  // namespace VelmEngine
