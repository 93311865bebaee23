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

// One line for a whole load: the first error, and how many others there were.
std::string Summary(const DataErrors& errors);

// While one exists, loads started inside a larger load (a template a scene instantiates) hand
// their errors to it and log nothing: the outer load reports them all once.
class NestedDataLoad {
  public:
    NestedDataLoad();
    ~NestedDataLoad();
    NestedDataLoad(const NestedDataLoad&) = delete;
    NestedDataLoad& operator=(const NestedDataLoad&) = delete;
    static bool Active();
};

}  // namespace platform
