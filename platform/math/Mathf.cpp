#include "platform/math/Mathf.h"

#include <array>
#include <cstdint>

namespace platform {

namespace {

template <class T>
T MinOf(std::initializer_list<T> values) {
    if (values.size() == 0) return T{};
    T result = *values.begin();
    for (T value : values)
        result = value < result ? value : result;
    return result;
}

template <class T>
T MaxOf(std::initializer_list<T> values) {
    if (values.size() == 0) return T{};
    T result = *values.begin();
    for (T value : values)
        result = value > result ? value : result;
    return result;
}

// A fixed shuffle of 0..255 (Fisher-Yates driven by a 32-bit LCG), built at compile time so the noise
// is the same on every machine and run.
constexpr std::array<std::uint8_t, 256> MakePermutation() {
    std::array<std::uint8_t, 256> table{};
    for (int i = 0; i < 256; ++i)
        table[static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(i);
    std::uint32_t state = 0x2545F491u;
    for (int i = 255; i > 0; --i) {
        state = state * 1664525u + 1013904223u;
        const auto j = static_cast<std::size_t>((state >> 8) % static_cast<std::uint32_t>(i + 1));
        const std::uint8_t swapped = table[static_cast<std::size_t>(i)];
        table[static_cast<std::size_t>(i)] = table[j];
        table[j] = swapped;
    }
    return table;
}

constexpr std::array<std::uint8_t, 256> kPermutation = MakePermutation();

// Cell indices are unsigned so that stepping to the next cell wraps instead of overflowing.
int Hash(std::uint32_t x, std::uint32_t y) {
    const std::uint32_t hx = kPermutation[x & 255u];
    return kPermutation[(hx + y) & 255u];
}

// Dot product of one of eight gradient directions with the offset (x, y).
float Gradient(int hash, float x, float y) {
    switch (hash & 7) {
        case 0:
            return x + y;
        case 1:
            return -x + y;
        case 2:
            return x - y;
        case 3:
            return -x - y;
        case 4:
            return x;
        case 5:
            return -x;
        case 6:
            return y;
        default:
            return -y;
    }
}

// The quintic fade curve of improved noise: 6t^5 - 15t^4 + 10t^3.
float Fade(float t) {
    return t * t * t * (t * (t * 6.0f - 15.0f) + 10.0f);
}

}  // namespace

float Mathf::Min(std::initializer_list<float> values) {
    return MinOf(values);
}
int Mathf::Min(std::initializer_list<int> values) {
    return MinOf(values);
}
float Mathf::Max(std::initializer_list<float> values) {
    return MaxOf(values);
}
int Mathf::Max(std::initializer_list<int> values) {
    return MaxOf(values);
}

float Mathf::LerpAngle(float a, float b, float t) {
    float delta = Repeat(b - a, 360.0f);
    if (delta > 180.0f) delta -= 360.0f;
    return a + delta * Clamp01(t);
}

float Mathf::MoveTowards(float current, float target, float maxDelta) {
    if (std::fabs(target - current) <= maxDelta) return target;
    return current + Sign(target - current) * maxDelta;
}

float Mathf::MoveTowardsAngle(float current, float target, float maxDelta) {
    const float delta = DeltaAngle(current, target);
    if (-maxDelta < delta && delta < maxDelta) return target;
    return MoveTowards(current, current + delta, maxDelta);
}

float Mathf::DeltaAngle(float current, float target) {
    float delta = Repeat(target - current, 360.0f);
    if (delta > 180.0f) delta -= 360.0f;
    return delta;
}

float Mathf::SmoothStep(float from, float to, float t) {
    t = Clamp01(t);
    t = -2.0f * t * t * t + 3.0f * t * t;
    return to * t + from * (1.0f - t);
}

float Mathf::SmoothDamp(float current, float target, float& currentVelocity, float smoothTime, float maxSpeed,
                        float deltaTime) {
    smoothTime = Max(0.0001f, smoothTime);
    const float omega = 2.0f / smoothTime;
    const float x = omega * deltaTime;
    const float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    const float originalTarget = target;
    const float maxChange = maxSpeed * smoothTime;
    const float change = Clamp(current - target, -maxChange, maxChange);
    target = current - change;
    const float temp = (currentVelocity + omega * change) * deltaTime;
    currentVelocity = (currentVelocity - omega * temp) * decay;
    float output = target + (change + temp) * decay;
    // Never overshoot: landing past the target stops there. The velocity is then zero (written out
    // rather than divided by deltaTime, which would give NaN for a zero step).
    if ((originalTarget - current > 0.0f) == (output > originalTarget)) {
        output = originalTarget;
        currentVelocity = 0.0f;
    }
    return output;
}

float Mathf::SmoothDampAngle(float current, float target, float& currentVelocity, float smoothTime,
                             float maxSpeed, float deltaTime) {
    target = current + DeltaAngle(current, target);
    return SmoothDamp(current, target, currentVelocity, smoothTime, maxSpeed, deltaTime);
}

float Mathf::Round(float f) {
    const float rounded = std::round(f);  // halves away from zero
    if (std::fabs(f - std::trunc(f)) == 0.5f) return 2.0f * std::round(f * 0.5f);
    return rounded;
}

int Mathf::ToIntClamped(float f) {
    if (std::isnan(f)) return 0;
    // 2^31 is exactly representable as a float; every float below it (and >= -2^31) fits in an int.
    constexpr float kLimit = 2147483648.0f;
    if (f >= kLimit) return std::numeric_limits<int>::max();
    if (f < -kLimit) return std::numeric_limits<int>::min();
    return static_cast<int>(f);
}

bool Mathf::IsPowerOfTwo(int value) {
    return value > 0 && (value & (value - 1)) == 0;
}

int Mathf::NextPowerOfTwo(int value) {
    if (value <= 0) return 0;
    constexpr int kLargest = 1 << 30;
    if (value > kLargest) return kLargest;
    int power = 1;
    while (power < value)
        power <<= 1;
    return power;
}

int Mathf::ClosestPowerOfTwo(int value) {
    const int next = NextPowerOfTwo(value);
    const int previous = next >> 1;
    // 64-bit differences: value may lie above the largest power.
    const long long below = static_cast<long long>(value) - previous;
    const long long above = static_cast<long long>(next) - value;
    return below < above ? previous : next;
}

float Mathf::PerlinNoise(float x, float y) {
    const float floorX = std::floor(x);
    const float floorY = std::floor(y);
    // Only the low 8 bits of the cell index matter; ToIntClamped keeps huge inputs well-defined.
    const auto cellX = static_cast<std::uint32_t>(ToIntClamped(floorX));
    const auto cellY = static_cast<std::uint32_t>(ToIntClamped(floorY));
    const float fx = x - floorX;
    const float fy = y - floorY;
    const float u = Fade(fx);
    const float v = Fade(fy);
    const float n00 = Gradient(Hash(cellX, cellY), fx, fy);
    const float n10 = Gradient(Hash(cellX + 1u, cellY), fx - 1.0f, fy);
    const float n01 = Gradient(Hash(cellX, cellY + 1u), fx, fy - 1.0f);
    const float n11 = Gradient(Hash(cellX + 1u, cellY + 1u), fx - 1.0f, fy - 1.0f);
    const float noise = LerpUnclamped(LerpUnclamped(n00, n10, u), LerpUnclamped(n01, n11, u), v);
    // The eight-direction gradients keep |noise| at or below 1.
    return Clamp01(0.5f + 0.5f * noise);
}

float Mathf::GammaToLinearSpace(float value) {
    if (value <= 0.04045f) return value / 12.92f;
    return std::pow((value + 0.055f) / 1.055f, 2.4f);
}

float Mathf::LinearToGammaSpace(float value) {
    if (value <= 0.0031308f) return value * 12.92f;
    return 1.055f * std::pow(value, 1.0f / 2.4f) - 0.055f;
}

}  // namespace platform
