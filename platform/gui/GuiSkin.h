#pragma once
// The styles the GUI uses for each kind of control when a call names none, and the sizes of
// scroll bars and sliders (their styles' fixed width or height).

#include "platform/gui/GuiStyle.h"

namespace platform {

struct GuiSkin {
    GuiStyle box;
    GuiStyle button;
    GuiStyle label;
    GuiStyle textField;
    GuiStyle toggle;
    GuiStyle window;
    GuiStyle horizontalSlider;
    GuiStyle horizontalSliderThumb;
    GuiStyle verticalSlider;
    GuiStyle verticalSliderThumb;
    GuiStyle horizontalScrollbar;
    GuiStyle horizontalScrollbarThumb;
    GuiStyle verticalScrollbar;
    GuiStyle verticalScrollbarThumb;

    // Dark translucent boxes and windows, white text, 20-pixel scroll bars.
    static GuiSkin Default();

    static void ReflectStruct(StructBuilder<GuiSkin>& s) {
        s.Field("box", &GuiSkin::box)
            .Field("button", &GuiSkin::button)
            .Field("label", &GuiSkin::label)
            .Field("textField", &GuiSkin::textField)
            .Field("toggle", &GuiSkin::toggle)
            .Field("window", &GuiSkin::window)
            .Field("horizontalSlider", &GuiSkin::horizontalSlider)
            .Field("horizontalSliderThumb", &GuiSkin::horizontalSliderThumb)
            .Field("verticalSlider", &GuiSkin::verticalSlider)
            .Field("verticalSliderThumb", &GuiSkin::verticalSliderThumb)
            .Field("horizontalScrollbar", &GuiSkin::horizontalScrollbar)
            .Field("horizontalScrollbarThumb", &GuiSkin::horizontalScrollbarThumb)
            .Field("verticalScrollbar", &GuiSkin::verticalScrollbar)
            .Field("verticalScrollbarThumb", &GuiSkin::verticalScrollbarThumb);
    }
};

}  // namespace platform
