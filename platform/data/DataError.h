#pragma once
// An error in a data file: which file, where inside it, and what was expected there.

#include <string>
#include <vector>

namespace platform {

struct DataError {
    std::string file;
    std::string path;  // JSON path inside the file, e.g. "objects[2].components[0].fields._speed"
    std::string expected;

    // "<file>: <path>: expected <what>"
    std::string ToString() const;
};

using DataErrors = std::vector<DataError>;

}  // namespace platform
