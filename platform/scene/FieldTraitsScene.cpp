/*
 * Backs the field traits with two shared helpers: one turns a JSON list into floats, the other
 * finds a component that passes a type test.
 */
#include "platform/scene/FieldTraitsScene.h"

#include <cmath>
#include <limits>

#include "platform/scene/Component.h"
#include "platform/scene/SceneObject.h"

namespace platform::detail {

bool ReadNumbers(const nlohmann::json& v, float* out, std::size_t minCount, std::size_t maxCount,
                 FieldContext& c, const char* expected) {
    if (!v.is_array() || v.size() < minCount || v.size() > maxCount) {
        c.Error(expected);
        return false;
    }
    // Values are written as they are checked, so a failure midway leaves `out` partly filled. A
    // list shorter than maxCount leaves the rest as the caller set it, which keeps alpha at 1 for
    // [r, g, b].
    for (std::size_t i = 0; i < v.size(); ++i) {
        // Beyond float range is as wrong as no number: the conversion would be undefined.
        if (!v[i].is_number() ||
            std::abs(v[i].get<double>()) > static_cast<double>(std::numeric_limits<float>::max())) {
            c.Error(expected);
            return false;
        }
        out[i] = static_cast<float>(v[i].get<double>());
    }
    return true;
}

Object* FindComponentOn(Object& found, bool (*matches)(Object&)) {
    auto* object = dynamic_cast<SceneObject*>(&found);
    if (object == nullptr) return nullptr;
    for (const auto& component : object->components())
        if (component->IsAlive() && matches(*component)) return component.get();
    return nullptr;
}

}  // namespace platform::detail
