#pragma once
// How an immediate-mode GUI control draws its text and background. Values of 0 (font size, fixed
// sizes) and an empty font name leave the choice to the back end; a clear background draws none.
//
// Styles and skins are configuration of debug components; reading them from data needs the
// scene library's field types (every program links it).

#include <string>

#include "platform/math/Color.h"
#include "platform/scene/FieldTraitsScene.h"
#include "platform/ui/TextAnchor.h"

namespace platform {

struct GuiStyle {
    int fontSize = 0;
    // A font by name ("Droid Sans Mono"); the back end uses the closest it has.
    std::string font;
    Color textColor = Color::white;
    Color background = Color::clear;
    TextAnchor alignment = TextAnchor::UpperLeft;
    bool wordWrap = false;
    bool richText = false;
    float fixedWidth = 0.0f;
    float fixedHeight = 0.0f;

    static void ReflectStruct(StructBuilder<GuiStyle>& s) {
        s.Field("fontSize", &GuiStyle::fontSize)
            .Field("font", &GuiStyle::font)
            .Field("textColor", &GuiStyle::textColor)
            .Field("background", &GuiStyle::background)
            .Field("alignment", &GuiStyle::alignment)
            .Field("wordWrap", &GuiStyle::wordWrap)
            .Field("richText", &GuiStyle::richText)
            .Field("fixedWidth", &GuiStyle::fixedWidth)
            .Field("fixedHeight", &GuiStyle::fixedHeight);
    }
};

bool operator==(const GuiStyle& a, const GuiStyle& b);

// Size requests of a laid-out control; unset values let the layout decide.
struct GuiOptions {
    float width = 0.0f;   // 0: automatic
    float height = 0.0f;  // 0: automatic
    bool expandWidth = false;
    bool expandHeight = false;

    static GuiOptions Width(float w) {
        GuiOptions o;
        o.width = w;
        return o;
    }
    static GuiOptions Height(float h) {
        GuiOptions o;
        o.height = h;
        return o;
    }
    static GuiOptions Size(float w, float h) {
        GuiOptions o;
        o.width = w;
        o.height = h;
        return o;
    }
};

}  // namespace platform
