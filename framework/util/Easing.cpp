/*
 * Turns a time within a duration into a curve value and blends numbers, vectors or colours with
 * it. Ease goes through EaseValue, which gets the curve value from CalculateTime and hands it to
 * EaseBlend. Wave first lets WaveTransformTime fold the time into half a cycle, then takes the
 * same route. Nothing is stored between calls, so the result depends on the arguments alone.
 */
#include "framework/util/Easing.h"

#include <cmath>

#include "platform/math/Mathf.h"

using platform::Mathf;

namespace {

// One full turn in radians; divided by p in the elastic curves, it makes the sine repeat every p
// units of time.
constexpr float kTwoPi = 2.0f * Mathf::PI;

float PowerOfTwo(float exponent) {
    return std::pow(2.0f, exponent);
}

// How a curve value t blends one type of value from start to end: start + (end - start) * t, not
// limited, except colours, which take the engine's colour interpolation (t limited to 0..1).
template <class T>
struct EaseBlend {
    static T Blend(const T& start, const T& end, float t) { return start + (end - start) * t; }
};

// Overshoot is cut off here: where a back or elastic curve carries a float past its end, a colour
// stays at the end colour.
template <>
struct EaseBlend<platform::Color> {
    static platform::Color Blend(const platform::Color& start, const platform::Color& end, float t) {
        return platform::Color::Lerp(start, end, t);
    }
};

template <class T>
T EaseValue(Easing::EaseType easing, float time, float duration, const T& start, const T& end) {
    return EaseBlend<T>::Blend(start, end, Easing::CalculateTime(easing, time, duration));
}

template <class T>
T WaveValue(Easing::EaseType easing, float time, float duration, const T& start, const T& max, int cycles,
            Easing::FadeType fade) {
    // Rewrites the local copies of time and duration, so it must run before EaseValue uses them.
    Easing::WaveTransformTime(time, duration, cycles, fade);
    return EaseValue(easing, time, duration, start, max);
}

}  // namespace

// Four pieces of one parabola, split at 4/11, 8/11 and 10/11 of the duration. Each later piece is
// shifted to its own low point and raised, to 0.75, 0.9375 and 0.984375, so neighbours meet at 1.
// Changing one constant alone would make the curve jump.
float Easing::EaseOutBounce(float time, float duration) {
    if (!(duration > 0.0f)) return 1.0f;
    float t = time / duration;
    if (t < 0.36363637f) return 7.5625f * t * t;
    if (t < 0.72727275f) {
        t -= 0.54545456f;
        return 7.5625f * t * t + 0.75f;
    }
    if (t < 0.90909094f) {
        t -= 0.8181818f;
        return 7.5625f * t * t + 0.9375f;
    }
    t -= 0.95454544f;
    return 7.5625f * t * t + 0.984375f;
}

float Easing::EaseInBounce(float time, float duration) {
    if (!(duration > 0.0f)) return 1.0f;
    // The outward bounce reversed in both time and value: time 0 gives 1 - 1 = 0.
    return 1.0f - EaseOutBounce(duration - time, duration);
}

float Easing::CalculateTime(EaseType easing, float time, float duration) {
    // Without a duration the curve is over; dividing by it would give NaN.
    if (!(duration > 0.0f)) return 1.0f;
    const float t = time / duration;
    // Runs 0..2 where t runs 0..1, so the in-out curves switch halves at u = 1.
    const float u = time / (duration / 2.0f);
    switch (easing) {
        case EaseType::EaseIn:
            return t * t;
        case EaseType::EaseOut:
            return -t * (t - 2.0f);
        case EaseType::EaseInOut:
            if (u < 1.0f) return 0.5f * u * u;
            // Joins the first half at 0.5 when u = 1 and reaches 1 when u = 2.
            return -0.5f * ((u - 1.0f) * (u - 3.0f) - 1.0f);
        case EaseType::EaseInSine:
            return 1.0f - std::cos(t * (Mathf::PI / 2.0f));
        case EaseType::EaseOutSine:
            return std::sin(t * (Mathf::PI / 2.0f));
        case EaseType::EaseInOutSine:
            return -0.5f * (std::cos(Mathf::PI * t) - 1.0f);
        case EaseType::EaseInExpo:
            // The power alone would give 2^-10, about 0.001, at time 0, so the exact end is
            // returned separately. The other exponential curves do the same at the ends they would
            // miss.
            if (Mathf::Approximately(time, 0.0f)) return 0.0f;
            return PowerOfTwo(10.0f * (t - 1.0f));
        case EaseType::EaseOutExpo:
            if (Mathf::Approximately(time, duration)) return 1.0f;
            return 1.0f - PowerOfTwo(-10.0f * t);
        case EaseType::EaseInOutExpo:
            if (Mathf::Approximately(time, 0.0f)) return 0.0f;
            if (Mathf::Approximately(time, duration)) return 1.0f;
            if (u < 1.0f) return 0.5f * PowerOfTwo(10.0f * (u - 1.0f));
            return 0.5f * (2.0f - PowerOfTwo(-10.0f * (u - 1.0f)));
        case EaseType::EaseInCircle:
            // A quarter circle: t = 0.6 gives 1 - sqrt(0.64) = 0.2.
            return -(std::sqrt(1.0f - t * t) - 1.0f);
        case EaseType::EaseOutCircle:
            return std::sqrt(1.0f - (t - 1.0f) * (t - 1.0f));
        case EaseType::EaseInOutCircle: {
            if (u < 1.0f) return -0.5f * (std::sqrt(1.0f - u * u) - 1.0f);
            // Measured back from the end, so u = 1 gives v = -1 and the value 0.5, where the first
            // half stops.
            const float v = u - 2.0f;
            return 0.5f * (std::sqrt(1.0f - v * v) + 1.0f);
        }
        case EaseType::EaseInElastic: {
            if (Mathf::Approximately(time, 0.0f)) return 0.0f;
            if (Mathf::Approximately(t, 1.0f)) return 1.0f;
            // The sine's period, as a share of the duration so that the shape is the same for any
            // length. The quarter-period shift s puts the sine at -1 when v = 0, which makes the
            // formula approach 1 at the end.
            const float p = 0.3f * duration;
            const float s = p / 4.0f;
            const float v = t - 1.0f;
            return -(PowerOfTwo(10.0f * v) * std::sin((v * duration - s) * kTwoPi / p));
        }
        case EaseType::EaseOutElastic: {
            if (Mathf::Approximately(time, 0.0f)) return 0.0f;
            // The fading wave has not quite died out at t = 1, so the end value is fixed here.
            if (Mathf::Approximately(t, 1.0f)) return 1.0f;
            const float p = 0.3f * duration;
            const float s = p / 4.0f;
            return PowerOfTwo(-10.0f * t) * std::sin((t * duration - s) * kTwoPi / p) + 1.0f;
        }
        case EaseType::EaseInOutElastic: {
            if (Mathf::Approximately(time, 0.0f)) return 0.0f;
            if (Mathf::Approximately(u, 2.0f)) return 1.0f;
            const float p = 0.45f * duration;
            const float s = p / 4.0f;
            const float v = u - 1.0f;
            const float wave = std::sin((v * duration - s) * kTwoPi / p);
            // Both branches give 0.5 at v = 0, where wave is -1, so the halves join without a
            // jump.
            if (v < 0.0f) return -0.5f * PowerOfTwo(10.0f * v) * wave;
            return 0.5f * PowerOfTwo(-10.0f * v) * wave + 1.0f;
        }
        case EaseType::EaseInBack:
            // Dips below 0 before rising: t = 0.5 gives about -0.088. EaseOutBack mirrors this and
            // reaches about 1.088 there.
            return t * t * (2.70158f * t - 1.70158f);
        case EaseType::EaseOutBack: {
            const float v = t - 1.0f;
            return v * v * (2.70158f * v + 1.70158f) + 1.0f;
        }
        case EaseType::EaseInOutBack: {
            if (u < 1.0f) return 0.5f * u * u * (3.5949094f * u - 2.5949094f);
            const float v = u - 2.0f;
            return 0.5f * (v * v * (3.5949094f * v + 2.5949094f) + 2.0f);
        }
        case EaseType::EaseInBounce:
            return EaseInBounce(time, duration);
        case EaseType::EaseOutBounce:
            return EaseOutBounce(time, duration);
        case EaseType::EaseInOutBounce:
            // Each half plays a whole bounce at double speed and half height: inward up to 0.5,
            // then outward from 0.5.
            if (time < duration / 2.0f)
                return 0.5f * (1.0f - EaseOutBounce(duration - 2.0f * time, duration));
            return 0.5f * EaseOutBounce(2.0f * time - duration, duration) + 0.5f;
        case EaseType::Linear:
        default:
            return t;
    }
}

// The Ease overloads share one template, so the curve is the same for each type and only the blend
// differs for colours.
float Easing::Ease(EaseType easing, float time, float duration, float start, float end) {
    return EaseValue(easing, time, duration, start, end);
}

platform::Vector2 Easing::Ease(EaseType easing, float time, float duration, const platform::Vector2& start,
                               const platform::Vector2& end) {
    return EaseValue(easing, time, duration, start, end);
}

platform::Vector3 Easing::Ease(EaseType easing, float time, float duration, const platform::Vector3& start,
                               const platform::Vector3& end) {
    return EaseValue(easing, time, duration, start, end);
}

platform::Vector4 Easing::Ease(EaseType easing, float time, float duration, const platform::Vector4& start,
                               const platform::Vector4& end) {
    return EaseValue(easing, time, duration, start, end);
}

platform::Color Easing::Ease(EaseType easing, float time, float duration, const platform::Color& start,
                             const platform::Color& end) {
    return EaseValue(easing, time, duration, start, end);
}

float Easing::FadeMultiplier(FadeType fade, float time, float duration) {
    switch (fade) {
        case FadeType::In:
            return time / duration;
        case FadeType::Out:
            return 1.0f - time / duration;
        case FadeType::InOut: {
            const float f = 2.0f * time / duration;
            // Rises to 1 at half the duration and falls again: time 3 of 4 gives f = 1.5 and a
            // multiplier of 0.5.
            return duration <= 2.0f * time ? 2.0f - f : f;
        }
        case FadeType::None:
        default:
            return 1.0f;
    }
}

void Easing::WaveTransformTime(float& time, float& duration, int cycles, FadeType fade) {
    // Taken first, because it needs the time and duration of the whole wave, which are overwritten
    // below. With a duration of 0 this division has no useful result, but the early return drops
    // it.
    const float multiplier = FadeMultiplier(fade, time, duration);
    const float period = duration / static_cast<float>(cycles);
    if (!(period > 0.0f)) {
        // No cycle to run through: the curve's start, over a unit duration that cannot divide by 0.
        time = 0.0f;
        duration = 1.0f;
        return;
    }
    // A remainder, not repeated subtraction: that never ends for a time far beyond the period.
    if (time >= period) time = std::fmod(time, period);
    // The second half of a cycle runs backward. With duration 4 and 2 cycles the period is 2; time
    // 3.5 becomes 1.5, then 0.5 of a half cycle of 1.
    if (time > period / 2.0f) time = period - time;
    duration = period / 2.0f;
    // The fade scales the time, not the blended value, so a faded wave turns back earlier on the
    // curve. Fading in, the 0.5 above becomes 0.875 * 0.5 = 0.4375.
    time = multiplier * time;
}

// `max` is approached at the middle of each cycle, not at its end. Linear from 0 to 10 over
// duration 4 with 2 cycles and no fade gives 5 at time 3.5.
float Easing::Wave(EaseType easing, float time, float duration, float start, float max, int cycles,
                   FadeType fade) {
    return WaveValue(easing, time, duration, start, max, cycles, fade);
}

platform::Vector2 Easing::Wave(EaseType easing, float time, float duration, const platform::Vector2& start,
                               const platform::Vector2& max, int cycles, FadeType fade) {
    return WaveValue(easing, time, duration, start, max, cycles, fade);
}

platform::Vector3 Easing::Wave(EaseType easing, float time, float duration, const platform::Vector3& start,
                               const platform::Vector3& max, int cycles, FadeType fade) {
    return WaveValue(easing, time, duration, start, max, cycles, fade);
}

platform::Vector4 Easing::Wave(EaseType easing, float time, float duration, const platform::Vector4& start,
                               const platform::Vector4& max, int cycles, FadeType fade) {
    return WaveValue(easing, time, duration, start, max, cycles, fade);
}

platform::Color Easing::Wave(EaseType easing, float time, float duration, const platform::Color& start,
                             const platform::Color& max, int cycles, FadeType fade) {
    return WaveValue(easing, time, duration, start, max, cycles, fade);
}
