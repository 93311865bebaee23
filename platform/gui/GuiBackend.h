#pragma once
// What draws the immediate-mode GUI: the window's ImGui back end, or the recording back end of
// headless tests. The Gui facade calls it only inside a pass (BeginPass .. EndPass) with balanced
// Begin/End pairs, and measures text through it at any time.
//
// Coordinates are GUI pixels: origin at the top-left of the screen, y down. A placed control's
// rectangle is relative to the innermost area, window or scroll view content around it; a
// laid-out control is placed by the back end in the flow of its group.

#include <optional>
#include <string>

#include "platform/gui/GuiStyle.h"
#include "platform/math/Color.h"
#include "platform/math/Rect.h"
#include "platform/math/Vector2.h"

namespace platform {

// Where a control goes: at a rectangle, or in the layout with size requests.
struct GuiPlace {
    std::optional<Rect> rect;
    GuiOptions options;

    static GuiPlace At(const Rect& r) { return GuiPlace{r, {}}; }
    static GuiPlace Flow(const GuiOptions& o) { return GuiPlace{std::nullopt, o}; }
};

enum class GuiGroup { Horizontal, Vertical };

class GuiBackend {
  public:
    // Stops being the installed back end (Gui::SetBackend) when it goes.
    virtual ~GuiBackend();

    virtual void BeginPass() {}
    virtual void EndPass() {}

    // Drawing state, set before the calls it applies to. A disabled control is drawn greyed and
    // never reports input. `color` tints everything, `backgroundColor` backgrounds only,
    // `contentColor` texts only.
    virtual void SetEnabled(bool enabled) = 0;
    virtual void SetColor(const Color& color) = 0;
    virtual void SetBackgroundColor(const Color& color) = 0;
    virtual void SetContentColor(const Color& color) = 0;

    // Containers. A window has a title bar and its own layout; an area is a layout region.
    virtual void BeginWindow(const std::string& title, const Rect& rect, const GuiStyle& style) = 0;
    virtual void EndWindow() = 0;
    virtual void BeginArea(const Rect& rect) = 0;
    virtual void EndArea() = 0;
    virtual void BeginGroup(GuiGroup direction, const GuiOptions& options) = 0;
    virtual void EndGroup() = 0;
    // A scrolled view of content `viewRect` (placed) or of its laid-out content (flow, viewRect
    // unset); returns the scroll offset after this frame's input.
    virtual Vector2 BeginScrollView(const GuiPlace& place, const Vector2& scroll,
                                    const std::optional<Rect>& viewRect, const GuiStyle& horizontalBar,
                                    const GuiStyle& verticalBar) = 0;
    virtual void EndScrollView() = 0;
    virtual void Space(float pixels) = 0;
    virtual void FlexibleSpace() = 0;

    // Controls. Each returns what this frame's input made of its value.
    virtual void Label(const GuiPlace& place, const std::string& text, const GuiStyle& style) = 0;
    virtual void Box(const GuiPlace& place, const std::string& text, const GuiStyle& style) = 0;
    virtual bool Button(const GuiPlace& place, const std::string& text, const GuiStyle& style) = 0;
    virtual bool Toggle(const GuiPlace& place, bool value, const std::string& text,
                        const GuiStyle& style) = 0;
    virtual float Slider(const GuiPlace& place, float value, float min, float max, const GuiStyle& bar,
                         const GuiStyle& thumb) = 0;
    virtual std::string TextField(const GuiPlace& place, const std::string& text, const GuiStyle& style) = 0;

    // The size the text needs in the style on one line per line break; the height it needs at
    // `width` (wrapped when the style wraps).
    virtual Vector2 CalcSize(const GuiStyle& style, const std::string& text) = 0;
    virtual float CalcHeight(const GuiStyle& style, const std::string& text, float width) = 0;
};

}  // namespace platform
