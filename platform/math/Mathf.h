#pragma once
// Single-precision float helpers with the engine's conventions: degrees, clamped Lerp, Sign(0) = +1,
// halves rounded to even, and int conversions that never overflow (out-of-range values clamp, NaN is 0).

#include <cmath>
#include <initializer_list>
#include <limits>

namespace platform {

struct Mathf {
    static constexpr float PI = 3.14159274f;
    static constexpr float Deg2Rad = PI * 2.0f / 360.0f;
    static constexpr float Rad2Deg = 1.0f / Deg2Rad;
    // The smallest positive (denormal) float.
    static constexpr float Epsilon = 1.401298e-45f;
    static constexpr float Infinity = std::numeric_limits<float>::infinity();
    static constexpr float NegativeInfinity = -std::numeric_limits<float>::infinity();

    static float Abs(float f) { return std::fabs(f); }
    // Saturates: the absolute value of the lowest int does not fit, so it gives the highest.
    static int Abs(int value) {
        return value == std::numeric_limits<int>::min() ? std::numeric_limits<int>::max()
                                                        : (value < 0 ? -value : value);
    }

    static float Min(float a, float b) { return a < b ? a : b; }
    static int Min(int a, int b) { return a < b ? a : b; }
    // 0 for an empty list.
    static float Min(std::initializer_list<float> values);
    static int Min(std::initializer_list<int> values);
    static float Max(float a, float b) { return a > b ? a : b; }
    static int Max(int a, int b) { return a > b ? a : b; }
    static float Max(std::initializer_list<float> values);
    static int Max(std::initializer_list<int> values);

    static float Clamp(float value, float min, float max) {
        if (value < min) return min;
        if (value > max) return max;
        return value;
    }
    static int Clamp(int value, int min, int max) {
        if (value < min) return min;
        if (value > max) return max;
        return value;
    }
    static float Clamp01(float value) { return Clamp(value, 0.0f, 1.0f); }

    static float Lerp(float a, float b, float t) { return a + (b - a) * Clamp01(t); }
    static float LerpUnclamped(float a, float b, float t) { return a + (b - a) * t; }
    // Where value lies between a and b, in 0..1; 0 when a == b.
    static float InverseLerp(float a, float b, float value) {
        return a != b ? Clamp01((value - a) / (b - a)) : 0.0f;
    }
    // Interpolates angles in degrees along the shorter arc (t clamped).
    static float LerpAngle(float a, float b, float t);

    // Moves towards target by at most maxDelta, never past it (a negative maxDelta moves away).
    static float MoveTowards(float current, float target, float maxDelta);
    static float MoveTowardsAngle(float current, float target, float maxDelta);
    // The shortest signed difference target - current in degrees, in -180..180.
    static float DeltaAngle(float current, float target);

    // t wrapped into 0..length.
    static float Repeat(float t, float length) {
        return Clamp(t - std::floor(t / length) * length, 0.0f, length);
    }
    // t bouncing between 0 and length.
    static float PingPong(float t, float length) {
        t = Repeat(t, length * 2.0f);
        return length - std::fabs(t - length);
    }
    // Hermite interpolation from `from` to `to` (t clamped).
    static float SmoothStep(float from, float to, float t);

    // Critically damped spring towards target; deltaTime is passed explicitly because this layer
    // has no clock. A deltaTime of 0 leaves current and velocity as they are.
    static float SmoothDamp(float current, float target, float& currentVelocity, float smoothTime,
                            float maxSpeed, float deltaTime);
    static float SmoothDampAngle(float current, float target, float& currentVelocity, float smoothTime,
                                 float maxSpeed, float deltaTime);

    // +1 for zero and positive values, -1 for negative ones.
    static float Sign(float f) { return f >= 0.0f ? 1.0f : -1.0f; }
    static bool Approximately(float a, float b) {
        return std::fabs(b - a) < Max(1e-6f * Max(std::fabs(a), std::fabs(b)), Epsilon * 8.0f);
    }

    // Rounds to the nearest integer, halves to the even one (2.5 -> 2, 3.5 -> 4).
    static float Round(float f);
    static float Floor(float f) { return std::floor(f); }
    static float Ceil(float f) { return std::ceil(f); }
    static int RoundToInt(float f) { return ToIntClamped(Round(f)); }
    static int FloorToInt(float f) { return ToIntClamped(std::floor(f)); }
    static int CeilToInt(float f) { return ToIntClamped(std::ceil(f)); }
    // Truncates towards zero; values past the int range give its ends, NaN gives 0.
    static int ToIntClamped(float f);

    static float Sqrt(float f) { return std::sqrt(f); }
    static float Pow(float f, float p) { return std::pow(f, p); }
    static float Exp(float power) { return std::exp(power); }
    static float Log(float f) { return std::log(f); }
    static float Log(float f, float base) { return std::log(f) / std::log(base); }
    static float Log10(float f) { return std::log10(f); }
    static float Sin(float radians) { return std::sin(radians); }
    static float Cos(float radians) { return std::cos(radians); }
    static float Tan(float radians) { return std::tan(radians); }
    static float Asin(float f) { return std::asin(f); }
    static float Acos(float f) { return std::acos(f); }
    static float Atan(float f) { return std::atan(f); }
    static float Atan2(float y, float x) { return std::atan2(y, x); }

    // True for 1, 2, 4, ...; false for zero and negative values.
    static bool IsPowerOfTwo(int value);
    // The smallest power of two >= value; 0 for values <= 0, and the largest int power of two (2^30)
    // for values above it, since the true answer does not fit in an int.
    static int NextPowerOfTwo(int value);
    static int ClosestPowerOfTwo(int value);

    // Deterministic 2D gradient noise in 0..1 (0.5 on the integer lattice).
    static float PerlinNoise(float x, float y);

    // The sRGB transfer curve.
    static float GammaToLinearSpace(float value);
    static float LinearToGammaSpace(float value);
};

}  // namespace platform
