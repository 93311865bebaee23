#include "platform/data/DataError.h"

namespace platform {

std::string DataError::ToString() const {
    return file + ": " + (path.empty() ? std::string("(top)") : path) + ": expected " + expected;
}

}  // namespace platform
