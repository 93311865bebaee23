/*
 * Samples a clip's keyframe curve at a time by finding the two keys around it and blending them.
 */
#include "platform/animation/AnimationClip.h"

#include <algorithm>

namespace platform {

Vector3 AnimationCurve3::Evaluate(float time) const {
    if (keys.empty()) return Vector3::zero;
    if (time <= keys.front().time) return keys.front().value;
    if (time >= keys.back().time) return keys.back().value;
    // The first key strictly later than `time`: with keys at 0, 1, 1 and 2, a time of 1 starts
    // from the second key at 1.
    auto next = std::upper_bound(keys.begin(), keys.end(), time,
                                 [](float t, const Vector3Key& key) { return t < key.time; });
    const Vector3Key& b = *next;
    const Vector3Key& a = *(next - 1);
    if (interpolation == CurveInterpolation::Constant || property == AnimatedProperty::Active) return a.value;
    float span = b.time - a.time;
    float t = span > 0 ? (time - a.time) / span : 1.0f;
    return Vector3::LerpUnclamped(a.value, b.value, t);
}

}  // namespace platform
