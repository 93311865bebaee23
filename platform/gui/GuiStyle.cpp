/*
 * Compares styles and builds the default skin. Default sets only what differs from a plain
 * GuiStyle, so the rest keeps the values declared in that struct, such as white text.
 */
#include "platform/gui/GuiStyle.h"

#include "platform/gui/GuiSkin.h"

namespace platform {

// A field added to GuiStyle must be added here too, or styles that differ only in it compare
// equal. Sizes are compared exactly, without a tolerance.
bool operator==(const GuiStyle& a, const GuiStyle& b) {
    return a.fontSize == b.fontSize && a.font == b.font && a.textColor == b.textColor &&
           a.background == b.background && a.alignment == b.alignment && a.wordWrap == b.wordWrap &&
           a.richText == b.richText && a.fixedWidth == b.fixedWidth && a.fixedHeight == b.fixedHeight;
}

GuiSkin GuiSkin::Default() {
    GuiSkin skin;
    Color panel(0.1f, 0.1f, 0.1f, 0.85f);
    skin.box.background = panel;
    skin.box.alignment = TextAnchor::UpperCenter;
    skin.window.background = panel;
    skin.button.background = Color(0.3f, 0.3f, 0.3f, 1.0f);
    skin.button.alignment = TextAnchor::MiddleCenter;
    skin.label.wordWrap = true;
    skin.textField.background = Color(0.2f, 0.2f, 0.2f, 1.0f);
    // Vertical bars fix only their width and horizontal ones only their height; the other
    // dimension stays 0, which leaves it open.
    skin.verticalScrollbar.fixedWidth = 20.0f;
    skin.verticalScrollbarThumb.fixedWidth = 20.0f;
    skin.horizontalScrollbar.fixedHeight = 20.0f;
    skin.horizontalScrollbarThumb.fixedHeight = 20.0f;
    skin.verticalSlider.fixedWidth = 18.0f;
    skin.verticalSliderThumb.fixedWidth = 18.0f;
    skin.horizontalSlider.fixedHeight = 18.0f;
    skin.horizontalSliderThumb.fixedHeight = 18.0f;
    return skin;
}

}  // namespace platform
