#pragma once
// An image that UI elements show: a PNG file under assets/sprites/, plus a solid colour that stands
// in for the picture where no image is drawn (headless runs, a file that fails to load). A sprite
// with neither is none.

#include <string>

#include "platform/core/FieldTraits.h"
#include "platform/math/Color.h"

namespace platform {

struct Sprite {
    // Path below assets/sprites/ ("ore/gold.png"); empty for a plain colour.
    std::string file;
    Color color = Color::white;
    // A sprite made only of its colour still counts as a sprite.
    bool solid = false;

    Sprite() = default;
    explicit Sprite(std::string file_) : file(std::move(file_)) {}
    static Sprite Solid(const Color& colour) {
        Sprite sprite;
        sprite.color = colour;
        sprite.solid = true;
        return sprite;
    }

    bool IsNone() const { return file.empty() && !solid; }
    explicit operator bool() const { return !IsNone(); }
};

bool operator==(const Sprite& a, const Sprite& b);

// In data: null (none), a file name ("ore/gold.png"), or {"file": "...", "color": [r, g, b, a]}
// (either key may be left out; a colour alone makes a solid sprite).
template <>
struct FieldTraits<Sprite> {
    static const char* TypeName() { return "Sprite"; }
    static void Read(Sprite& field, const nlohmann::json& value, FieldContext& context);
    static nlohmann::json Write(const Sprite& field, FieldContext& context);
    static void Copy(const Sprite& from, Sprite& to, FieldContext&) { to = from; }
};

}  // namespace platform
