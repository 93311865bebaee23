/*
 * Checks the arguments of a typed call against the parameter types and logs why a call is refused.
 * TypedCall in the header runs the argument check before it invokes anything, so a call with bad
 * arguments never reaches its method.
 */
#include "platform/core/Reflection.h"

#include "platform/core/Log.h"

namespace platform::detail {

bool ArgumentsFit(const std::string& method, const std::vector<const ValueType*>& parameters,
                  const std::vector<Value>& arguments, std::vector<Value>& converted) {
    if (arguments.size() != parameters.size()) {
        Log::Error("Method " + method + " takes " + std::to_string(parameters.size()) + " arguments, not " +
                   std::to_string(arguments.size()));
        return false;
    }
    for (std::size_t i = 0; i < parameters.size(); ++i) {
        auto fitting = parameters[i]->accept(arguments[i]);
        if (!fitting) {
            Log::Error("Method " + method + ": argument " + std::to_string(i) + " is a " +
                       arguments[i].type()->name() + ", not a " + parameters[i]->name());
            return false;
        }
        // Appended in parameter order, so `converted` must start empty. When a later argument
        // fails, the earlier ones stay in it; use it only after true.
        converted.push_back(std::move(*fitting));
    }
    return true;
}

void RefuseMissingTarget(const std::string& method) {
    Log::Error("Method " + method + " needs a target object");
}

void RefuseDataCall(const std::string& method) {
    Log::Error("Method " + method + " cannot be called from data");
}

}  // namespace platform::detail
