#pragma once
// A field context that collects the errors of one file as DataErrors ("<file>: <path>:
// expected <what>"), for readers that read a whole document and report every fault at once.
// Paths are kept as the fields give them, without the leading dot of a nested field
// ("tone.frequency", not ".tone.frequency").

#include <string>
#include <utility>

#include "platform/core/FieldTraits.h"
#include "platform/data/DataError.h"

namespace platform {

class DataErrorContext : public FieldContext {
  public:
    DataErrorContext(DataErrors& errors, std::string file) : errors_(errors), file_(std::move(file)) {}

    void Error(const std::string& expected) override {
        const std::string& at = path();
        errors_.push_back({file_, !at.empty() && at.front() == '.' ? at.substr(1) : at, expected});
    }

    DataErrors& errors() const { return errors_; }

  private:
    DataErrors& errors_;
    std::string file_;
};

}  // namespace platform
