#pragma once
// An animation controller as data: parameters, and per layer a state machine of named states that
// play clips, with transitions on parameter conditions and exit times. Shared and immutable once
// read (see AnimationLibrary); each Animator keeps its own parameter values and current states.

#include <memory>
#include <string>
#include <vector>

#include "platform/animation/AnimationClip.h"

namespace platform {

enum class AnimatorControllerParameterType { Float, Int, Bool, Trigger };
const char* ToString(AnimatorControllerParameterType type);

struct AnimatorControllerParameter {
    std::string name;
    int nameHash = 0;
    AnimatorControllerParameterType type = AnimatorControllerParameterType::Float;
    float defaultFloat = 0;
    int defaultInt = 0;
    bool defaultBool = false;
};

// If / IfNot test a bool or trigger; Greater / Less a float or int; Equals / NotEqual an int.
enum class AnimatorConditionMode { If, IfNot, Greater, Less, Equals, NotEqual };

struct AnimatorCondition {
    AnimatorConditionMode mode = AnimatorConditionMode::If;
    int parameter = 0;  // index into the controller's parameters
    float threshold = 0;
};

// Transitions are immediate: the destination starts at `offset` (normalised) in the frame the
// transition is taken.
struct AnimatorStateTransition {
    int destinationState = 0;
    std::vector<AnimatorCondition> conditions;
    bool hasExitTime = false;
    // Normalised time of the source state from which the transition may be taken. Below 1 on a
    // looping state it is reached once per loop; otherwise once the state has played that far.
    float exitTime = 1;
    float offset = 0;
    // For transitions from any state: whether it may restart the state it leads to.
    bool canTransitionToSelf = false;
};

struct AnimatorState {
    std::string name;
    int nameHash = 0;
    int fullPathHash = 0;                       // of "<layer name>.<state name>"
    std::shared_ptr<const AnimationClip> clip;  // may be none: an empty state of one second
    float speed = 1;
    bool loop = false;
    std::vector<AnimatorStateTransition> transitions;

    float length() const { return clip ? clip->length : 1.0f; }
};

struct AnimatorControllerLayer {
    std::string name;
    int defaultState = 0;
    std::vector<AnimatorState> states;  // at least one
    std::vector<AnimatorStateTransition> anyStateTransitions;
};

struct AnimatorController {
    std::string name;
    std::vector<AnimatorControllerParameter> parameters;
    std::vector<AnimatorControllerLayer> layers;  // at least one

    // Index of the parameter with this name hash, or -1.
    int FindParameter(int nameHash) const;
};

}  // namespace platform
