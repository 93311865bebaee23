#pragma once
// The algorithms that Vector2, Vector3 and Vector4 share, written once over any of them. Internal to the
// math module: use the vector types' own functions.

#include <cmath>

#include "platform/math/Mathf.h"

namespace platform::vector_math {

// The engine's == on vectors: squared distance below 1e-10.
inline constexpr float kEqualSqrDistance = 9.99999944e-11f;
// Below this length a vector normalises to zero.
inline constexpr float kNormalizeMinLength = 1e-5f;
// Angle reads 0 when the product of the two lengths is below this.
inline constexpr float kAngleMinLengthProduct = 1e-15f;

template <class V>
bool ApproximatelyEqual(const V& a, const V& b) {
    return (a - b).sqrMagnitude() < kEqualSqrDistance;
}

template <class V>
V Normalized(const V& v) {
    const float length = v.magnitude();
    return length > kNormalizeMinLength ? v / length : V{};
}

// The length without overflow or underflow of the squares, for vectors of any size.
template <class V>
float RobustMagnitude(const V& v, int dimensions) {
    float largest = 0.0f;
    for (int i = 0; i < dimensions; ++i)
        largest = Mathf::Max(largest, std::fabs(v[i]));
    if (largest == 0.0f || !std::isfinite(largest)) return largest;
    return largest * (v / largest).magnitude();
}

// Unsigned angle in degrees. 2·atan2(|a − b|, |a + b|) on the unit vectors stays accurate near 0 and
// 180 degrees, where acos of the dot product loses most of its digits.
template <class V>
float Angle(const V& from, const V& to, int dimensions) {
    const float fromLength = RobustMagnitude(from, dimensions);
    const float toLength = RobustMagnitude(to, dimensions);
    if (fromLength * toLength < kAngleMinLengthProduct) return 0.0f;
    const V a = from / fromLength;
    const V b = to / toLength;
    return 2.0f * std::atan2((a - b).magnitude(), (a + b).magnitude()) * Mathf::Rad2Deg;
}

template <class V>
V MoveTowards(const V& current, const V& target, float maxDistanceDelta) {
    const V toTarget = target - current;
    const float sqrDistance = toTarget.sqrMagnitude();
    if (sqrDistance == 0.0f ||
        (maxDistanceDelta >= 0.0f && sqrDistance <= maxDistanceDelta * maxDistanceDelta)) {
        return target;
    }
    return current + toTarget / std::sqrt(sqrDistance) * maxDistanceDelta;
}

template <class V>
V ClampMagnitude(const V& v, float maxLength) {
    const float sqrLength = v.sqrMagnitude();
    if (sqrLength > maxLength * maxLength) return v / std::sqrt(sqrLength) * maxLength;
    return v;
}

// Critically damped spring (the same curve as Mathf::SmoothDamp), limited to maxSpeed.
template <class V>
V SmoothDamp(const V& current, V target, V& currentVelocity, float smoothTime, float maxSpeed,
             float deltaTime) {
    smoothTime = Mathf::Max(0.0001f, smoothTime);
    const float omega = 2.0f / smoothTime;
    const float x = omega * deltaTime;
    const float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    const V originalTarget = target;
    V change = current - target;
    const float maxChange = maxSpeed * smoothTime;
    const float sqrChange = change.sqrMagnitude();
    if (sqrChange > maxChange * maxChange) change = change / std::sqrt(sqrChange) * maxChange;
    target = current - change;
    const V temp = (currentVelocity + change * omega) * deltaTime;
    currentVelocity = (currentVelocity - temp * omega) * decay;
    V output = target + (change + temp) * decay;
    // Landing past the target stops there, at rest.
    if (V::Dot(originalTarget - current, output - originalTarget) > 0.0f) {
        output = originalTarget;
        currentVelocity = V{};
    }
    return output;
}

}  // namespace platform::vector_math
