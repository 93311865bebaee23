/*
 * Splits texts such as "a.b[3].c" into steps, then follows those steps through reflected objects
 * to find a type, read a value or write one. The step texts, their optional indices and the full
 * text describe the same path, so Add, RemoveLast and Reset change them together. Reading walks
 * forward in a loop, while writing recurses down to the last step and stores changed copies back
 * on the way out.
 */
#include "framework/util/DataPath.h"

#include <algorithm>
#include <cctype>
#include <charconv>

#include "framework/util/ReflectionExtensions.h"
#include "platform/core/Log.h"

namespace {

// Parses the whole text or nothing: "3" gives 3, while "", "3a" and a number too large for int
// give none. "-1" does parse, and is refused later by the range checks in Step and Assign.
std::optional<int> WholeNumber(const std::string& text) {
    int value = 0;
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, value);
    if (text.empty() || ec != std::errc() || ptr != end) return std::nullopt;
    return value;
}

}  // namespace

DataPath::DataPath(const std::string& path) {
    std::string compact;
    for (char c : path)
        if (!std::isspace(static_cast<unsigned char>(c))) compact += c;
    // "a.b[3].c" yields "a", "b", "3]" and "c"; the third loses its bracket and becomes an index.
    // Text starting with "[" first yields an empty part, which is skipped.
    std::size_t start = 0;
    while (start <= compact.size()) {
        std::size_t end = compact.find_first_of(".[", start);
        if (end == std::string::npos) end = compact.size();
        std::string part = compact.substr(start, end - start);
        if (!part.empty() && part.back() == ']') part.pop_back();
        if (!part.empty()) Add(part);
        start = end + 1;
    }
}

DataPath& DataPath::Add(const std::string& elem) {
    return Add(elem, WholeNumber(elem));
}

DataPath& DataPath::Add(int index) {
    return Add(std::to_string(index), index);
}

// The other Add overloads end here, so both vectors grow together and position i means the same
// step in each. When an index is given it decides the written form: "03" with index 3 is stored as
// "03" but written "[3]".
DataPath& DataPath::Add(const std::string& elem, std::optional<int> index) {
    AppendText(elem, index);
    _elements.push_back(elem);
    _indices.push_back(index);
    return *this;
}

void DataPath::AppendText(const std::string& elem, std::optional<int> index) {
    if (index)
        _fullPath += "[" + std::to_string(*index) + "]";
    else
        _fullPath += (_fullPath.empty() ? "" : ".") + elem;
}

DataPath& DataPath::RemoveLast() {
    if (_elements.empty()) return *this;
    _elements.pop_back();
    _indices.pop_back();
    _fullPath.clear();
    // Rebuilt from the remaining steps, since how long the dropped step was in the text depends on
    // its kind and position.
    for (std::size_t i = 0; i < _elements.size(); ++i)
        AppendText(_elements[i], _indices[i]);
    return *this;
}

void DataPath::Reset() {
    _elements.clear();
    _indices.clear();
    _fullPath.clear();
}

DataPath DataPath::Subpath(int startIndex, int length) const {
    DataPath sub;
    const int count = static_cast<int>(_elements.size());
    // Comparing length with count - startIndex avoids overflow in a sum; the earlier checks keep
    // that difference in 0..count. A start equal to count with length 0 passes and gives an empty
    // path.
    if (startIndex < 0 || length < 0 || startIndex > count || length > count - startIndex) {
        platform::Log::Error(LOG_TAG, "Subpath(" + std::to_string(startIndex) + ", " +
                                          std::to_string(length) + ") is outside '" + _fullPath + "'");
        return sub;
    }
    for (int i = startIndex; i < startIndex + length; ++i) {
        const auto at = static_cast<std::size_t>(i);
        // Passing the stored index keeps the kind of step without parsing again. Subpath(1, 2) of
        // "a.b[3].c" gives "b[3]", with no leading dot.
        sub.Add(_elements[at], _indices[at]);
    }
    return sub;
}

namespace DataPathExtensions {

namespace {

platform::Object* MutableObject(const platform::Value& value) {
    return const_cast<platform::Object*>(value.object());
}

// The value one step below `current`; none when the step finds nothing.
platform::Value Step(const platform::Value& current, const std::string& elem, std::optional<int> index) {
    if (index) {
        if (!Extensions::IsArrayOrList(current)) return {};
        if (*index < 0 || *index >= Extensions::GetArrayOrListSize(current)) return {};
        return Extensions::GetArrayOrListElement(current, *index);
    }
    const platform::Object* object = current.object();
    if (object == nullptr || !Extensions::HasFieldOrProperty(object, elem, nullptr)) return {};
    return Extensions::GetFieldOrProperty(object, elem, false);
}

bool Assign(platform::Value& current, const std::string& elem, std::optional<int> index,
            const platform::Value& newValue) {
    // Makes the same checks as Step, but writes. For a list the change lands in `current` itself,
    // which SetBelow must then store in its owner.
    if (index) {
        if (!Extensions::IsArrayOrList(current)) return false;
        if (*index < 0 || *index >= Extensions::GetArrayOrListSize(current)) return false;
        return Extensions::SetArrayOrListElement(current, *index, newValue);
    }
    platform::Object* object = MutableObject(current);
    if (object == nullptr || !Extensions::HasFieldOrProperty(object, elem, nullptr)) return false;
    return Extensions::SetFieldOrProperty(object, elem, newValue, false);
}

// Sets the value below `current` at steps [at, end); a list changed below is stored back.
bool SetBelow(platform::Value& current, const IDataPathReadOnly& path, std::size_t at,
              const platform::Value& newValue) {
    const std::string& elem = path._pElements()[at];
    const std::optional<int> index = path._pIndices()[at];
    if (at + 1 == path._pElements().size()) return Assign(current, elem, index, newValue);
    platform::Value child = Step(current, elem, index);
    // Nothing has been written yet when a step is missing, because the first write happens at the
    // last step.
    if (child.IsNone() || !SetBelow(child, path, at + 1, newValue)) return false;
    // Objects are shared; values such as lists are copies that go back where they came from.
    if (child.object() != nullptr) return true;
    // For "a.b[3]", element 3 is set in the copy of list b, then b is assigned to object a here; a
    // itself needs no storing back.
    return Assign(current, elem, index, child);
}

}  // namespace

const platform::ValueType* GetType(const IDataPathReadOnly& dataPath, const platform::TypeInfo* rootType) {
    const platform::TypeInfo* objectType = rootType;
    const platform::ValueType* type = nullptr;
    for (std::size_t i = 0; i < dataPath._pElements().size(); ++i) {
        // An index step needs the list type found by the step before it, so a path that begins
        // with an index gives null.
        if (dataPath._pIndices()[i]) {
            type = type != nullptr ? Extensions::GetArrayOrListElementType(type) : nullptr;
        } else {
            type = objectType != nullptr
                       ? Extensions::GetFieldOrPropertyType(objectType, dataPath._pElements()[i], false)
                       : nullptr;
        }
        if (type == nullptr) return nullptr;
        // Only an object type can resolve a following name; after a list type this is null until
        // an index step reaches its elements.
        objectType =
            type->kind == platform::ValueKind::Object && type->objectType ? type->objectType() : nullptr;
    }
    return type;
}

platform::Value GetValue(const IDataPathReadOnly& dataPath, const platform::Object* rootObject) {
    if (rootObject == nullptr) return {};
    // The const is cast away only to build the Value; this walk does not write. An empty path
    // returns the root itself.
    platform::Value current(const_cast<platform::Object*>(rootObject));
    for (std::size_t i = 0; i < dataPath._pElements().size() && !current.IsNone(); ++i)
        current = Step(current, dataPath._pElements()[i], dataPath._pIndices()[i]);
    return current;
}

bool SetValue(const IDataPathReadOnly& dataPath, platform::Object* rootObject,
              const platform::Value& newValue) {
    // SetBelow reads its step before comparing positions, so an empty path must stop here.
    if (rootObject == nullptr || dataPath._pElements().empty()) return false;
    platform::Value root(rootObject);
    return SetBelow(root, dataPath, 0, newValue);
}

}  // namespace DataPathExtensions
