/*
 * Names parameter types for messages and finds parameters by name hash.
 */
#include "platform/animation/AnimatorController.h"

namespace platform {

const char* ToString(AnimatorControllerParameterType type) {
    switch (type) {
        case AnimatorControllerParameterType::Float:
            return "Float";
        case AnimatorControllerParameterType::Int:
            return "Int";
        case AnimatorControllerParameterType::Bool:
            return "Bool";
        case AnimatorControllerParameterType::Trigger:
            return "Trigger";
    }
    // Reached only by a value outside the enum.
    return "?";
}

// A linear search; if two parameters share a hash, the first is found and the second cannot be
// reached by id.
int AnimatorController::FindParameter(int nameHash) const {
    for (std::size_t i = 0; i < parameters.size(); ++i)
        if (parameters[i].nameHash == nameHash) return static_cast<int>(i);
    return -1;
}

}  // namespace platform
