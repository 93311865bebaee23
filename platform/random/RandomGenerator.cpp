#include "platform/random/RandomGenerator.h"

#include <cmath>

namespace platform {

namespace {

std::uint64_t SplitMix64(std::uint64_t& x) {
    x += 0x9E3779B97F4A7C15ull;
    std::uint64_t z = x;
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

// Below this squared length a sample is too short to give a precise direction; draw again.
constexpr float kMinDirectionSqrLength = 1e-4f;

}  // namespace

void RandomGenerator::InitState(int seed) {
    std::uint64_t x = static_cast<std::uint32_t>(seed);
    const std::uint64_t a = SplitMix64(x);
    const std::uint64_t b = SplitMix64(x);
    state_ = {static_cast<std::uint32_t>(a), static_cast<std::uint32_t>(a >> 32),
              static_cast<std::uint32_t>(b), static_cast<std::uint32_t>(b >> 32)};
    if (state_ == State{}) state_.s0 = 1;  // never happens for splitmix output, but xorshift needs it
}

void RandomGenerator::state(const State& value) {
    if (value == State{}) {
        InitState(0);
        return;
    }
    state_ = value;
}

std::uint32_t RandomGenerator::NextUInt() {
    // Marsaglia's xorshift128.
    std::uint32_t t = state_.s0 ^ (state_.s0 << 11);
    state_.s0 = state_.s1;
    state_.s1 = state_.s2;
    state_.s2 = state_.s3;
    state_.s3 = state_.s3 ^ (state_.s3 >> 19) ^ t ^ (t >> 8);
    return state_.s3;
}

float RandomGenerator::value() {
    constexpr std::uint32_t kMask = 0x7FFFFFu;  // 23 bits: every value is exact in a float
    return static_cast<float>(NextUInt() & kMask) / static_cast<float>(kMask);
}

float RandomGenerator::Range(float min, float max) {
    const float t = value();
    // Weighted sum rather than min + (max - min) * t: exact at both ends and no overflow of max - min.
    const float result = min * (1.0f - t) + max * t;
    return Mathf::Clamp(result, Mathf::Min(min, max), Mathf::Max(min, max));
}

int RandomGenerator::Range(int min, int max) {
    if (max <= min) return min;
    const auto span =
        static_cast<std::uint32_t>(static_cast<std::int64_t>(max) - static_cast<std::int64_t>(min));
    // Reject the lowest (2^32 mod span) raw values so every result is equally likely.
    const std::uint32_t threshold = (0u - span) % span;
    std::uint32_t raw = NextUInt();
    while (raw < threshold)
        raw = NextUInt();
    return static_cast<int>(static_cast<std::int64_t>(min) + static_cast<std::int64_t>(raw % span));
}

Vector2 RandomGenerator::insideUnitCircle() {
    for (;;) {
        const Vector2 p{Range(-1.0f, 1.0f), Range(-1.0f, 1.0f)};
        if (p.sqrMagnitude() <= 1.0f) return p;
    }
}

Vector3 RandomGenerator::insideUnitSphere() {
    for (;;) {
        const Vector3 p{Range(-1.0f, 1.0f), Range(-1.0f, 1.0f), Range(-1.0f, 1.0f)};
        if (p.sqrMagnitude() <= 1.0f) return p;
    }
}

Vector3 RandomGenerator::onUnitSphere() {
    // Points evenly spread in the ball have evenly spread directions; sqrt is correctly rounded, unlike
    // the trigonometric functions, so this stays the same on every machine.
    for (;;) {
        const Vector3 p = insideUnitSphere();
        const float sqrLength = p.sqrMagnitude();
        if (sqrLength > kMinDirectionSqrLength) return p / std::sqrt(sqrLength);
    }
}

Quaternion RandomGenerator::rotation() {
    for (;;) {
        const Quaternion q{Range(-1.0f, 1.0f), Range(-1.0f, 1.0f), Range(-1.0f, 1.0f), Range(-1.0f, 1.0f)};
        if (Quaternion::Dot(q, q) > kMinDirectionSqrLength) return Quaternion::Normalize(q);
    }
}

Quaternion RandomGenerator::rotationUniform() {
    // Unit quaternions evenly spread over the 4D sphere are evenly spread rotations: sample the 4D ball.
    for (;;) {
        const Quaternion q{Range(-1.0f, 1.0f), Range(-1.0f, 1.0f), Range(-1.0f, 1.0f), Range(-1.0f, 1.0f)};
        const float sqrLength = Quaternion::Dot(q, q);
        if (sqrLength <= 1.0f && sqrLength > kMinDirectionSqrLength) return Quaternion::Normalize(q);
    }
}

}  // namespace platform
