/*
 * Looks up a static, argument-free method that returns a list of strings once, on construction,
 * and calls it again for each request, so the offered texts can change between calls.
 */
#include "framework/util/StringSetAttribute.h"

#include <stdexcept>

#include "platform/core/Value.h"

namespace VelmEngine {

StringSetAttribute::StringSetAttribute(const platform::TypeInfo& getStringSetMethodClass,
                                       const std::string& getStringSetMethodName) {
    for (const platform::MethodInfo& method : getStringSetMethodClass.ownMethods()) {
        if (method.name != getStringSetMethodName) continue;
        if (method.isStatic && method.parameterTypes.empty() &&
            method.returnType == &platform::ValueTypeOf<std::vector<std::string>>()) {
            // Points into the type's own method list, which must outlive this attribute.
            _getStringSetMethodInfo = &method;
        }
        // The first method of that name decides; a later overload with the right signature is not
        // tried.
        break;
    }
    if (_getStringSetMethodInfo == nullptr) {
        throw std::invalid_argument(std::string(LOG_TAG) + "Invalid getStringSetMethod '" +
                                    getStringSetMethodName + "' in type '" +
                                    getStringSetMethodClass.fullName() + "'");
    }
}

std::optional<std::vector<std::string>> StringSetAttribute::_pStringSet() const {
    if (_getStringSetMethodInfo == nullptr) return std::nullopt;
    platform::Value result = _getStringSetMethodInfo->call(nullptr, {});
    // Copied out, because result ends with this call.
    if (const auto* strings = result.As<std::vector<std::string>>()) return *strings;
    return std::nullopt;
}

}  // namespace VelmEngine
