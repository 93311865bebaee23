#pragma once
// Raised when an expression's text cannot be compiled or evaluated; the message says which.

#include <stdexcept>
#include <string>

namespace VelmEngine {

class MathExpressionError : public std::runtime_error {
  public:
    explicit MathExpressionError(const std::string& message) : std::runtime_error(message) {}
};

}  // namespace VelmEngine
