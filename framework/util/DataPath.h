#pragma once
// A path to a value inside an object graph: named steps (fields or properties) and index steps
// (list positions), written "a.b[3].c". DataPathExtensions reads and writes the value it names
// through the registered reflection of the objects on the way.

#include <optional>
#include <string>
#include <vector>

#include "platform/core/Object.h"
#include "platform/core/TypeInfo.h"
#include "platform/core/Value.h"

class DataPath;

class IDataPathReadOnly {
  public:
    virtual ~IDataPathReadOnly() = default;
    virtual const std::vector<std::string>& _pElements() const = 0;
    virtual const std::vector<std::optional<int>>& _pIndices() const = 0;
    virtual std::string _pFullPath() const = 0;
    virtual DataPath Subpath(int startIndex, int length) const = 0;
};

class DataPath final : public IDataPathReadOnly {
  public:
    static constexpr const char* LOG_TAG = "[DataPath] ";

    DataPath() = default;
    // Blanks are ignored; the text is split at "." and "[", a closing "]" dropped, and empty
    // parts skipped.
    explicit DataPath(const std::string& path);

    // A whole number becomes an index step; any other text a named step.
    DataPath& Add(const std::string& elem);
    DataPath& Add(int index);
    DataPath& Add(const std::string& elem, std::optional<int> index);
    // Nothing to drop on an empty path.
    DataPath& RemoveLast();
    void Copy(const DataPath& srcPath) { *this = srcPath; }
    void Reset();

    DataPath operator+(const std::string& elem) const { return DataPath(*this).Add(elem); }
    DataPath operator+(int index) const { return DataPath(*this).Add(index); }
    // Drops the last step.
    DataPath& operator--() { return RemoveLast(); }
    DataPath operator--(int) {
        DataPath before(*this);
        RemoveLast();
        return before;
    }

    bool _pIsEmpty() const { return _elements.empty(); }
    const std::vector<std::string>& _pElements() const override { return _elements; }
    const std::vector<std::optional<int>>& _pIndices() const override { return _indices; }
    std::string _pFullPath() const override { return _fullPath; }
    // A range outside the path is refused with an error and gives an empty path.
    DataPath Subpath(int startIndex, int length) const override;

  private:
    void AppendText(const std::string& elem, std::optional<int> index);

    std::vector<std::string> _elements;
    std::vector<std::optional<int>> _indices;
    std::string _fullPath;
};

namespace DataPathExtensions {

// The declared type at the end of the path from `rootType`; null when a step finds nothing (and
// for an empty path, whose type is the root's own).
const platform::ValueType* GetType(const IDataPathReadOnly& dataPath, const platform::TypeInfo* rootType);
// The value at the end of the path; none when a step finds nothing.
platform::Value GetValue(const IDataPathReadOnly& dataPath, const platform::Object* rootObject);
// Sets the value at the end of the path; false (and nothing changed) when a step finds nothing
// or the value does not fit. Lists on the way are written back to their owners.
bool SetValue(const IDataPathReadOnly& dataPath, platform::Object* rootObject,
              const platform::Value& newValue);

}  // namespace DataPathExtensions
