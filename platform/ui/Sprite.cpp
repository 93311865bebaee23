/*
 * Compares sprites and converts them to and from their data forms. Write picks null for none, a
 * bare file name when no solid colour is set, and otherwise an object; Read accepts all three.
 */
#include "platform/ui/Sprite.h"

#include "platform/scene/FieldTraitsScene.h"

namespace platform {

bool operator==(const Sprite& a, const Sprite& b) {
    return a.file == b.file && a.color == b.color && a.solid == b.solid;
}

void FieldTraits<Sprite>::Read(Sprite& field, const nlohmann::json& value, FieldContext& context) {
    if (value.is_null()) {
        field = Sprite();
        return;
    }
    if (value.is_string()) {
        field = Sprite(value.get<std::string>());
        return;
    }
    if (!value.is_object()) {
        context.Error("a sprite: null, a file name or {\"file\": ..., \"color\": [r, g, b, a]}");
        return;
    }
    // Keys left out take a new sprite's defaults, not what the field held before.
    Sprite result;
    for (auto it = value.begin(); it != value.end(); ++it) {
        FieldPathScope scope(context, "." + it.key());
        if (it.key() == "file") {
            FieldTraits<std::string>::Read(result.file, it.value(), context);
        } else if (it.key() == "color") {
            FieldTraits<Color>::Read(result.color, it.value(), context);
            // The presence of the key makes the sprite solid, even for white, so that a colour
            // without a file is not taken for none.
            result.solid = true;
        } else {
            context.Error("\"file\" or \"color\"");
        }
    }
    field = std::move(result);
}

nlohmann::json FieldTraits<Sprite>::Write(const Sprite& field, FieldContext& context) {
    if (field.IsNone()) return nullptr;
    if (!field.solid) return field.file;
    nlohmann::json out = nlohmann::json::object();
    if (!field.file.empty()) out["file"] = field.file;
    out["color"] = FieldTraits<Color>::Write(field.color, context);
    return out;
}

}  // namespace platform
