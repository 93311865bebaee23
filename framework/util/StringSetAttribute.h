#pragma once
// Marks a text field whose editor offers a drop-down of the texts a static method returns.

#include <optional>
#include <string>
#include <vector>

#include "platform/core/TypeInfo.h"

namespace VelmEngine {

class StringSetAttribute {
  public:
    static constexpr const char* LOG_TAG = "[StringSetAttribute] ";

    // Finds the static method `getStringSetMethodName` of the class: it must take no arguments
    // and return a list of strings, else std::invalid_argument is raised.
    StringSetAttribute(const platform::TypeInfo& getStringSetMethodClass,
                       const std::string& getStringSetMethodName);

    // What the method returns; none without a method.
    std::optional<std::vector<std::string>> _pStringSet() const;

  private:
    const platform::MethodInfo* _getStringSetMethodInfo = nullptr;
};

}  // namespace VelmEngine
