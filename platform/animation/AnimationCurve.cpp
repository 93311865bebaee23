/*
 * Evaluates a float curve as cubic pieces between neighbouring keys and builds two common shapes.
 * The binary searches in AddKey and Evaluate rely on keys in time order, which the constructor and
 * the `keys` setter bring about by sorting and AddKey keeps by inserting in place.
 */
#include "platform/animation/AnimationCurve.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace platform {

AnimationCurve::AnimationCurve(std::vector<Keyframe> keys) : _keys(std::move(keys)) {
    Sort();
}

AnimationCurve AnimationCurve::Linear(float timeStart, float valueStart, float timeEnd, float valueEnd) {
    if (timeStart == timeEnd) return AnimationCurve({Keyframe(timeStart, valueStart)});
    // Equal tangents on the chord's slope reduce the cubic to a line: from (0, 0) to (2, 6) the
    // slope is 3, and time 1 gives 3.
    const float slope = (valueEnd - valueStart) / (timeEnd - timeStart);
    return AnimationCurve({Keyframe(timeStart, valueStart, 0, slope), Keyframe(timeEnd, valueEnd, slope, 0)});
}

AnimationCurve AnimationCurve::EaseInOut(float timeStart, float valueStart, float timeEnd, float valueEnd) {
    if (timeStart == timeEnd) return AnimationCurve({Keyframe(timeStart, valueStart)});
    return AnimationCurve({Keyframe(timeStart, valueStart), Keyframe(timeEnd, valueEnd)});
}

void AnimationCurve::keys(std::vector<Keyframe> value) {
    _keys = std::move(value);
    Sort();
}

void AnimationCurve::Sort() {
    std::stable_sort(_keys.begin(), _keys.end(),
                     [](const Keyframe& a, const Keyframe& b) { return a.time < b.time; });
}

int AnimationCurve::AddKey(const Keyframe& key) {
    const auto at = std::lower_bound(_keys.begin(), _keys.end(), key.time,
                                     [](const Keyframe& k, float t) { return k.time < t; });
    if (at != _keys.end() && at->time == key.time) return -1;
    const auto index = at - _keys.begin();
    _keys.insert(at, key);
    return static_cast<int>(index);
}

float AnimationCurve::Evaluate(float time) const {
    if (_keys.empty()) return 0;
    // NaN fails both end tests below, and the search would then return the end iterator.
    if (std::isnan(time)) return _keys.front().value;
    if (time <= _keys.front().time) return _keys.front().value;
    if (time >= _keys.back().time) return _keys.back().value;
    const auto next = std::upper_bound(_keys.begin(), _keys.end(), time,
                                       [](float t, const Keyframe& k) { return t < k.time; });
    const Keyframe& a = *(next - 1);
    const Keyframe& b = *next;
    // Must come before the polynomial, where an infinite tangent would give infinity or NaN.
    if (std::isinf(a.outTangent) || std::isinf(b.inTangent)) return a.value;
    const float dt = b.time - a.time;
    const float s = (time - a.time) / dt;
    const float s2 = s * s;
    const float s3 = s2 * s;
    const float h00 = 2 * s3 - 3 * s2 + 1;
    const float h10 = s3 - 2 * s2 + s;
    const float h01 = -2 * s3 + 3 * s2;
    const float h11 = s3 - s2;
    // Tangents are slopes per unit of time, so `dt` scales them to the 0 to 1 range of `s`.
    return h00 * a.value + h10 * dt * a.outTangent + h01 * b.value + h11 * dt * b.inTangent;
}

}  // namespace platform
