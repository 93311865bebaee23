#pragma once
// A clip as data: keyframed curves on objects named by path below the animated object, and events
// at clip times. Clips are shared, immutable once read (see AnimationLibrary).

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/math/Vector3.h"

namespace platform {

// What a curve drives on its object. A rotation is Euler angles in degrees, interpolated per angle
// (so a key of 0 and one of -120 swing through -60, not the short way); `Active` turns the object
// on while its value is above 0.5.
enum class AnimatedProperty { LocalPosition, LocalRotation, LocalScale, Active };
enum class CurveInterpolation { Linear, Constant };

struct Vector3Key {
    float time = 0;
    Vector3 value;
};

struct AnimationCurve3 {
    std::string path;  // "/"-separated names below the animated object; "" is the object itself
    AnimatedProperty property = AnimatedProperty::LocalPosition;
    CurveInterpolation interpolation = CurveInterpolation::Linear;
    std::vector<Vector3Key> keys;  // by increasing time, at least one

    // The value at `time`, holding the first and last keys outside them.
    Vector3 Evaluate(float time) const;
};

// A call of the method `functionName` at `time` on every component of the object at `path`
// (the animated object itself when empty) that registers a data-callable method of that name.
struct AnimationEvent {
    float time = 0;
    std::string functionName;
    nlohmann::json argument;  // null, a number, a bool or a text
    std::string path;
};

struct AnimationClip {
    std::string name;
    float length = 1;  // seconds, above zero
    bool loop = false;
    std::vector<AnimationCurve3> curves;
    std::vector<AnimationEvent> events;  // by increasing time
};

}  // namespace platform
