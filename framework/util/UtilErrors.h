#pragma once
// The programming errors the helpers raise, named after what went wrong.

#include <stdexcept>
#include <string>

namespace VelmEngine {

// A required object was none.
class NullReferenceError : public std::logic_error {
  public:
    using std::logic_error::logic_error;
};

// An argument outside what the function accepts; `paramName` says which one.
class ArgumentOutOfRangeError : public std::out_of_range {
  public:
    ArgumentOutOfRangeError(std::string paramName, const std::string& message)
        : std::out_of_range(message), paramName_(std::move(paramName)) {}
    const std::string& paramName() const { return paramName_; }

  private:
    std::string paramName_;
};

// An operation the object does not offer (changes to a read-only view).
class NotImplementedError : public std::logic_error {
  public:
    using std::logic_error::logic_error;
};

}  // namespace VelmEngine
