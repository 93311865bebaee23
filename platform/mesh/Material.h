#pragma once
// What a mesh is drawn with: a colour, lit by the scene's light.

#include "platform/math/Color.h"
#include "platform/scene/FieldTraitsScene.h"

namespace platform {

struct Material {
    Color color = Color::white;

    static void ReflectStruct(StructBuilder<Material>& s) { s.Field("color", &Material::color); }
    bool operator==(const Material& other) const = default;
};

}  // namespace platform
