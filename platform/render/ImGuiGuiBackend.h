#pragma once
// The immediate-mode GUI drawn by Dear ImGui. Each pass runs inside an ImGui frame: placed controls
// go to their rectangles (relative to the innermost window, area or scroll view), laid-out ones
// flow in ImGui's layout, horizontal groups side by side. A full-screen, see-through host window
// holds what is drawn outside any window. Buttons report a click on release over them, as ImGui's
// do. Needs only ImGui's core, so it can be tested without a window.
//
// Limits: rich-text tags are shown as typed, and a flexible space takes no room.

#include <map>
#include <vector>

#include <imgui.h>

#include "platform/gui/GuiBackend.h"

namespace platform {

class ImGuiGuiBackend final : public GuiBackend {
  public:
    // `font` draws every control, scaled to the style's font size (0 keeps the font's own).
    explicit ImGuiGuiBackend(ImFont& font);
    ~ImGuiGuiBackend() override = default;
    ImGuiGuiBackend(const ImGuiGuiBackend&) = delete;
    ImGuiGuiBackend& operator=(const ImGuiGuiBackend&) = delete;
    // Draws the styles that ask for a monospace face ("Droid Sans Mono"); null draws them with `font`.
    void SetMonospaceFont(ImFont* font) { monoFont_ = font; }

    void BeginPass() override;
    void EndPass() override;

    void SetEnabled(bool enabled) override { enabled_ = enabled; }
    void SetColor(const Color& color) override { color_ = color; }
    void SetBackgroundColor(const Color& color) override { background_ = color; }
    void SetContentColor(const Color& color) override { content_ = color; }

    void BeginWindow(const std::string& title, const Rect& rect, const GuiStyle& style) override;
    void EndWindow() override;
    void BeginArea(const Rect& rect) override;
    void EndArea() override;
    void BeginGroup(GuiGroup direction, const GuiOptions& options) override;
    void EndGroup() override;
    Vector2 BeginScrollView(const GuiPlace& place, const Vector2& scroll, const std::optional<Rect>& viewRect,
                            const GuiStyle& horizontalBar, const GuiStyle& verticalBar) override;
    void EndScrollView() override;
    void Space(float pixels) override;
    void FlexibleSpace() override {}

    void Label(const GuiPlace& place, const std::string& text, const GuiStyle& style) override;
    void Box(const GuiPlace& place, const std::string& text, const GuiStyle& style) override;
    bool Button(const GuiPlace& place, const std::string& text, const GuiStyle& style) override;
    bool Toggle(const GuiPlace& place, bool value, const std::string& text, const GuiStyle& style) override;
    float Slider(const GuiPlace& place, float value, float min, float max, const GuiStyle& bar,
                 const GuiStyle& thumb) override;
    std::string TextField(const GuiPlace& place, const std::string& text, const GuiStyle& style) override;

    Vector2 CalcSize(const GuiStyle& style, const std::string& text) override;
    float CalcHeight(const GuiStyle& style, const std::string& text, float width) override;

  private:
    enum class Kind { Root, Window, Area, Group, ScrollView };
    struct Container {
        Container(Kind k, const ImVec2& o) : kind(k), origin(o) {}
        Kind kind;
        ImVec2 origin;  // where placed rectangles inside it are measured from, in screen pixels
        GuiGroup direction = GuiGroup::Vertical;
        int items = 0;
        bool placed = false;  // it was put at a rectangle, and the parent's cursor goes back after it
        ImVec2 savedCursor;
    };
    // Sets the cursor for a control and returns its size request (0 for automatic, negative to
    // fill); placed controls leave the flow's cursor where it was.
    struct Placement {
        ImVec2 size;
        bool placed = false;
        ImVec2 savedCursor;
    };
    Placement Place(const GuiPlace& place);
    void Finish(const Placement& placement);
    void NextInFlow();
    float FontSize(const GuiStyle& style) const;
    ImU32 TextColor(const GuiStyle& style) const;
    Color Tint(const Color& base) const;
    // Text inside a rectangle, aligned and clipped as the style says.
    void DrawTextIn(const ImVec2& min, const ImVec2& max, const std::string& text, const GuiStyle& style);
    ImGuiID NextId();

    // The font a style asks for: the monospace one for a name with "Mono" in it, when there is one.
    ImFont& FontOf(const GuiStyle& style) const;

    ImFont& font_;
    ImFont* monoFont_ = nullptr;
    std::vector<Container> stack_;
    bool enabled_ = true;
    Color color_ = Color::white;
    Color background_ = Color::white;
    Color content_ = Color::white;
    int nextId_ = 0;
    // The scroll offsets each scroll view last reported, to tell a caller's change from the user's.
    std::map<ImGuiID, Vector2> reportedScroll_;
};

}  // namespace platform
