#pragma once
// Easing curves: a time within a duration mapped onto a start-to-end interpolation along one of
// 22 curves, and repeating waves built from them.

#include "platform/math/Color.h"
#include "platform/math/Vector2.h"
#include "platform/math/Vector3.h"
#include "platform/math/Vector4.h"

class Easing {
  public:
    enum class EaseType : int {
        Linear = 0,
        EaseIn = 1,
        EaseOut = 2,
        EaseInOut = 3,
        EaseInSine = 4,
        EaseOutSine = 5,
        EaseInOutSine = 6,
        EaseInExpo = 7,
        EaseOutExpo = 8,
        EaseInOutExpo = 9,
        EaseInCircle = 10,
        EaseOutCircle = 11,
        EaseInOutCircle = 12,
        EaseInElastic = 13,
        EaseOutElastic = 14,
        EaseInOutElastic = 15,
        EaseInBack = 16,
        EaseOutBack = 17,
        EaseInOutBack = 18,
        EaseInBounce = 19,
        EaseOutBounce = 20,
        EaseInOutBounce = 21,
    };

    enum class FadeType : int { None = 0, In = 1, Out = 2, InOut = 3 };

    // The curve's value: 0 at time 0, 1 at time == duration (elastic and back curves overshoot).
    // A duration of 0 or less gives the end value 1.
    static float CalculateTime(EaseType easing, float time, float duration);

    // start + (end - start) * curve value, not limited: times outside 0..duration extrapolate.
    static float Ease(EaseType easing, float time, float duration, float start, float end);
    static platform::Vector2 Ease(EaseType easing, float time, float duration, const platform::Vector2& start,
                                  const platform::Vector2& end);
    static platform::Vector3 Ease(EaseType easing, float time, float duration, const platform::Vector3& start,
                                  const platform::Vector3& end);
    static platform::Vector4 Ease(EaseType easing, float time, float duration, const platform::Vector4& start,
                                  const platform::Vector4& end);
    // The engine's colour interpolation, with the curve value limited to 0..1.
    static platform::Color Ease(EaseType easing, float time, float duration, const platform::Color& start,
                                const platform::Color& end);

    // Each cycle runs the curve forward over its first half and backward over its second.
    static float Wave(EaseType easing, float time, float duration, float start, float max, int cycles,
                      FadeType fade);
    static platform::Vector2 Wave(EaseType easing, float time, float duration, const platform::Vector2& start,
                                  const platform::Vector2& max, int cycles, FadeType fade);
    static platform::Vector3 Wave(EaseType easing, float time, float duration, const platform::Vector3& start,
                                  const platform::Vector3& max, int cycles, FadeType fade);
    static platform::Vector4 Wave(EaseType easing, float time, float duration, const platform::Vector4& start,
                                  const platform::Vector4& max, int cycles, FadeType fade);
    static platform::Color Wave(EaseType easing, float time, float duration, const platform::Color& start,
                                const platform::Color& max, int cycles, FadeType fade);

    static float FadeMultiplier(FadeType fade, float time, float duration);

    // Turns a time within the whole wave into a time within the current half cycle, scaled by
    // the fade; duration becomes the half cycle. A period that is not positive gives the start.
    static void WaveTransformTime(float& time, float& duration, int cycles, FadeType fade);

    static float EaseOutBounce(float time, float duration);
    static float EaseInBounce(float time, float duration);
};
