#pragma once
// What an Animator reports of a layer's current state.

#include <string>

namespace platform {

struct AnimatorStateInfo {
    std::string name;  // the state's own name ("" when there is no state)
    int shortNameHash = 0;
    int fullPathHash = 0;  // of "<layer name>.<state name>"
    // Seconds of play divided by the clip length; its integer part counts the loops played.
    float normalizedTime = 0;
    float length = 0;  // seconds of one play of the clip at speed 1
    float speed = 1;
    bool loop = false;

    // True for the state's own name or "<layer name>.<state name>".
    bool IsName(const std::string& stateName) const;
};

}  // namespace platform
