/*
 * Formats data errors as text and counts the nested loads in progress.
 */
#include "platform/data/DataError.h"

namespace platform {

namespace {
// A count per thread: when an inner guard ends, an outer one still keeps it above zero.
thread_local int nestedLoads = 0;
}

std::string DataError::ToString() const {
    return file + ": " + (path.empty() ? std::string("(top)") : path) + ": expected " + expected;
}

std::string Summary(const DataErrors& errors) {
    if (errors.empty()) return {};
    std::string line = errors.front().ToString();
    // Three errors give "(and 2 more errors)".
    if (errors.size() == 2) line += " (and 1 more error)";
    if (errors.size() > 2) line += " (and " + std::to_string(errors.size() - 1) + " more errors)";
    return line;
}

NestedDataLoad::NestedDataLoad() {
    ++nestedLoads;
}
NestedDataLoad::~NestedDataLoad() {
    --nestedLoads;
}
bool NestedDataLoad::Active() {
    return nestedLoads > 0;
}

}  // namespace platform
