#pragma once
// A float curve of keyframes with tangents, evaluated with cubic Hermite segments between keys
// and held at the end values outside them. An infinite tangent steps (holds the left key's value
// until the next key). Used for tuned value shapes set in scene data.

#include <vector>

#include "platform/core/Reflection.h"

namespace platform {

struct Keyframe {
    float time = 0;
    float value = 0;
    float inTangent = 0;
    float outTangent = 0;

    Keyframe() = default;
    Keyframe(float t, float v) : time(t), value(v) {}
    Keyframe(float t, float v, float in, float out) : time(t), value(v), inTangent(in), outTangent(out) {}
    bool operator==(const Keyframe&) const = default;

    static void ReflectStruct(StructBuilder<Keyframe>& s) {
        s.Field("time", &Keyframe::time)
            .Field("value", &Keyframe::value)
            .Field("inTangent", &Keyframe::inTangent)
            .Field("outTangent", &Keyframe::outTangent);
    }
};

class AnimationCurve {
  public:
    AnimationCurve() = default;
    explicit AnimationCurve(std::vector<Keyframe> keys);

    // A straight line from (timeStart, valueStart) to (timeEnd, valueEnd).
    static AnimationCurve Linear(float timeStart, float valueStart, float timeEnd, float valueEnd);
    // A smooth step with flat ends.
    static AnimationCurve EaseInOut(float timeStart, float valueStart, float timeEnd, float valueEnd);

    // 0 without keys; the end values outside the keys' times.
    float Evaluate(float time) const;

    // A copy of the keys, in time order.
    std::vector<Keyframe> keys() const { return _keys; }
    void keys(std::vector<Keyframe> value);
    int length() const { return static_cast<int>(_keys.size()); }
    // Inserts in time order; a key at a time already taken is refused (-1), else its index.
    int AddKey(const Keyframe& key);
    int AddKey(float time, float value) { return AddKey(Keyframe(time, value)); }

    bool operator==(const AnimationCurve&) const = default;

    static void ReflectStruct(StructBuilder<AnimationCurve>& s) { s.Field("keys", &AnimationCurve::_keys); }

  private:
    void Sort();
    std::vector<Keyframe> _keys;
};

}  // namespace platform
