/*
 * Turns GUI calls into Dear ImGui widgets inside one host window per pass. BeginPass opens the
 * host and puts a Root entry on stack_; containers push and pop their own entries, and the top
 * entry tells a control where it stands. A control goes through Place, a ControlScope, the ImGui
 * widget and then Finish. While stack_ is empty, controls draw nothing and hand back the value
 * they were given. Ids follow the order of calls, so an extra control early in a pass shifts the
 * ids of those after it.
 */
#include "platform/render/ImGuiGuiBackend.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <optional>
#include <string>

#include <imgui_internal.h>
#include <imgui_stdlib.h>

namespace platform {

namespace {

ImVec4 ToImGui(const Color& c) {
    return ImVec4(c.r, c.g, c.b, c.a);
}
ImVec2 ToImGui(const Vector2& v) {
    return ImVec2(v.x, v.y);
}
ImVec2 Add(const ImVec2& a, const ImVec2& b) {
    return ImVec2(a.x + b.x, a.y + b.y);
}
Color FromImGui(const ImVec4& c) {
    return Color(c.x, c.y, c.z, c.w);
}

// Draws with `font` at `size` pixels until the scope ends.
class FontScope {
  public:
    FontScope(ImFont& font, float size) : font_(font), scale_(font.Scale) {
        // ImGui works out the text size from Scale when the font is pushed, so the scale is set
        // first: a 13-pixel font asked for at 26 gets 2. The font is shared, so its old scale must
        // come back.
        font.Scale = size / font.FontSize;
        ImGui::PushFont(&font);
    }
    ~FontScope() {
        font_.Scale = scale_;  // before the pop, which measures the font again
        ImGui::PopFont();
    }
    FontScope(const FontScope&) = delete;
    FontScope& operator=(const FontScope&) = delete;

  private:
    ImFont& font_;
    float scale_;
};

// One control's identity, enabled state, text colour and font.
class ControlScope {
  public:
    // The pushed id keeps widgets with the same fixed label, such as "##button", apart.
    ControlScope(ImGuiID id, bool enabled, ImU32 textColor, ImFont& font, float fontSize) {
        ImGui::PushID(static_cast<int>(id));
        ImGui::BeginDisabled(!enabled);
        ImGui::PushStyleColor(ImGuiCol_Text, textColor);
        font_.emplace(font, fontSize);
    }
    ~ControlScope() {
        // Members are destroyed after this body has run, so the font is released by hand to undo
        // the pushes in reverse order; that is why font_ is optional.
        font_.reset();
        ImGui::PopStyleColor();
        ImGui::EndDisabled();
        ImGui::PopID();
    }
    ControlScope(const ControlScope&) = delete;
    ControlScope& operator=(const ControlScope&) = delete;

  private:
    std::optional<FontScope> font_;
};

bool InFrame() {
    ImGuiContext* context = ImGui::GetCurrentContext();
    return context != nullptr && context->WithinFrameScope;
}

}  // namespace

ImGuiGuiBackend::ImGuiGuiBackend(ImFont& font) : font_(font) {}

ImFont& ImGuiGuiBackend::FontOf(const GuiStyle& style) const {
    // "Droid Sans Mono", "DejaVu Sans Mono"...: any monospace face asked for gets ours.
    if (monoFont_ != nullptr && style.font.find("Mono") != std::string::npos) return *monoFont_;
    return font_;
}

ImGuiID ImGuiGuiBackend::NextId() {
    return static_cast<ImGuiID>(++nextId_);
}

float ImGuiGuiBackend::FontSize(const GuiStyle& style) const {
    return style.fontSize > 0 ? static_cast<float>(style.fontSize) : font_.FontSize;
}

Color ImGuiGuiBackend::Tint(const Color& base) const {
    return base * background_ * color_;
}

ImU32 ImGuiGuiBackend::TextColor(const GuiStyle& style) const {
    // GetColorU32 also applies the style's current alpha. DrawTextIn calls this inside a
    // ControlScope, where BeginDisabled has lowered that alpha, so the text of a disabled control
    // comes out dimmed.
    return ImGui::GetColorU32(ToImGui(style.textColor * content_ * color_));
}

void ImGuiGuiBackend::BeginPass() {
    stack_.clear();
    nextId_ = 0;
    if (!InFrame()) return;
    // The host of everything drawn outside a window: the whole screen, invisible, behind the rest.
    const ImGuiIO& io = ImGui::GetIO();
    ImGui::SetNextWindowPos(ImVec2(0, 0), ImGuiCond_Always);
    ImGui::SetNextWindowSize(io.DisplaySize, ImGuiCond_Always);
    ImGui::PushStyleVar(ImGuiStyleVar_WindowPadding, ImVec2(0, 0));
    ImGui::PushStyleVar(ImGuiStyleVar_WindowBorderSize, 0.0f);
    ImGui::Begin("##velm-gui", nullptr,
                 ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_NoBackground |
                     ImGuiWindowFlags_NoSavedSettings | ImGuiWindowFlags_NoBringToFrontOnFocus |
                     ImGuiWindowFlags_NoFocusOnAppearing | ImGuiWindowFlags_NoNav | ImGuiWindowFlags_NoMove);
    ImGui::PopStyleVar(2);
    stack_.emplace_back(Kind::Root, ImVec2(0, 0));
}

void ImGuiGuiBackend::EndPass() {
    if (stack_.empty()) return;
    // The facade balances every Begin; whatever is still open is closed inside out.
    while (stack_.size() > 1) {
        switch (stack_.back().kind) {
            case Kind::Window:
                EndWindow();
                break;
            case Kind::Area:
                EndArea();
                break;
            case Kind::Group:
                EndGroup();
                break;
            case Kind::ScrollView:
                EndScrollView();
                break;
            case Kind::Root:
                stack_.pop_back();
                break;
        }
    }
    ImGui::End();
    stack_.clear();
}

void ImGuiGuiBackend::NextInFlow() {
    if (stack_.empty()) return;
    Container& top = stack_.back();
    // The first item of a horizontal group starts its line and later ones join it. With three
    // labels, items reads 0, 1 and 2, so SameLine runs before the second and third.
    if (top.kind == Kind::Group && top.direction == GuiGroup::Horizontal && top.items > 0) ImGui::SameLine();
    ++top.items;
}

ImGuiGuiBackend::Placement ImGuiGuiBackend::Place(const GuiPlace& place) {
    Placement p;
    if (place.rect) {
        p.placed = true;
        p.savedCursor = ImGui::GetCursorScreenPos();
        // A rectangle at (10, 20) in an area whose origin is (100, 50) puts the cursor at (110,
        // 70). Placed controls skip NextInFlow, so they do not count as items of a group.
        ImGui::SetCursorScreenPos(Add(stack_.back().origin, ImVec2(place.rect->x, place.rect->y)));
        p.size = ImVec2(place.rect->width, place.rect->height);
    } else {
        NextInFlow();
        // ImGui reads a negative size as a distance from the far edge of the region, so -FLT_MIN
        // fills the space that is left.
        p.size = ImVec2(place.options.expandWidth ? -FLT_MIN : place.options.width,
                        place.options.expandHeight ? -FLT_MIN : place.options.height);
    }
    return p;
}

void ImGuiGuiBackend::Finish(const Placement& placement) {
    if (placement.placed) ImGui::SetCursorScreenPos(placement.savedCursor);
}

void ImGuiGuiBackend::DrawTextIn(const ImVec2& min, const ImVec2& max, const std::string& text,
                                 const GuiStyle& style) {
    if (text.empty()) return;
    const float size = FontSize(style);
    // ImGui takes a wrap width of 0 as no wrapping, so wrapped text in a rectangle without width
    // uses 1 instead.
    const float wrap = style.wordWrap ? std::max(max.x - min.x, 1.0f) : 0.0f;
    const char* begin = text.data();
    const char* end = begin + text.size();
    const ImVec2 extent = FontOf(style).CalcTextSizeA(size, FLT_MAX, wrap, begin, end);
    // The share splits the free space: 40 pixels of text in 100 leave 60, and a share of 0.5
    // starts it 30 in. Text larger than the rectangle makes the free space negative, and the clip
    // below cuts what sticks out.
    const float x = min.x + (max.x - min.x - extent.x) * HorizontalShare(style.alignment);
    const float y = min.y + (max.y - min.y - extent.y) * (1.0f - VerticalShare(style.alignment));
    const ImVec4 clip(min.x, min.y, max.x, max.y);
    ImGui::GetWindowDrawList()->AddText(&FontOf(style), size, ImVec2(x, y), TextColor(style), begin, end,
                                        wrap, &clip);
}

void ImGuiGuiBackend::BeginWindow(const std::string& title, const Rect& rect, const GuiStyle& style) {
    if (stack_.empty()) return;
    ImGui::SetNextWindowPos(ImVec2(rect.x, rect.y), ImGuiCond_Always);
    // A size of 0 would make ImGui fit the window to its contents, so each side is at least 1.
    ImGui::SetNextWindowSize(ImVec2(std::max(rect.width, 1.0f), std::max(rect.height, 1.0f)),
                             ImGuiCond_Always);
    ImGuiWindowFlags flags = ImGuiWindowFlags_NoCollapse | ImGuiWindowFlags_NoResize |
                             ImGuiWindowFlags_NoMove | ImGuiWindowFlags_NoSavedSettings;
    int colours = 0;
    if (style.background.a > 0.0f) {
        ImGui::PushStyleColor(ImGuiCol_WindowBg, ToImGui(Tint(style.background)));
        ++colours;
    }
    ImGui::PushStyleColor(ImGuiCol_Text, TextColor(style));
    ++colours;
    // "###" keys the window by its place in the pass, so a title may change without losing it.
    const std::string name = title + "###velm-window-" + std::to_string(NextId());
    ImGui::Begin(name.c_str(), nullptr, flags);
    ImGui::PopStyleColor(colours);
    stack_.emplace_back(Kind::Window, ImGui::GetWindowPos());
}

void ImGuiGuiBackend::EndWindow() {
    // An End that does not match the innermost container is ignored, which keeps ImGui's own stack
    // in step with stack_.
    if (stack_.size() < 2 || stack_.back().kind != Kind::Window) return;
    ImGui::End();
    stack_.pop_back();
}

void ImGuiGuiBackend::BeginArea(const Rect& rect) {
    if (stack_.empty()) return;
    const ImVec2 saved = ImGui::GetCursorScreenPos();
    ImGui::SetCursorScreenPos(Add(stack_.back().origin, ImVec2(rect.x, rect.y)));
    ImGui::PushStyleVar(ImGuiStyleVar_WindowPadding, ImVec2(0, 0));
    const std::string id = "##velm-area-" + std::to_string(NextId());
    // BeginChild reads 0 as the space left and a negative size as a distance from the far edge, so
    // both sides are kept at 1 or more.
    ImGui::BeginChild(
        id.c_str(), ImVec2(std::max(rect.width, 1.0f), std::max(rect.height, 1.0f)), false,
        ImGuiWindowFlags_NoBackground | ImGuiWindowFlags_NoScrollbar | ImGuiWindowFlags_NoScrollWithMouse);
    ImGui::PopStyleVar();
    Container area(Kind::Area, ImGui::GetWindowPos());
    area.placed = true;
    area.savedCursor = saved;
    stack_.push_back(area);
}

void ImGuiGuiBackend::EndArea() {
    if (stack_.size() < 2 || stack_.back().kind != Kind::Area) return;
    const Container area = stack_.back();
    ImGui::EndChild();
    // After EndChild the parent is the current window again, so this moves the parent's cursor and
    // not the child's.
    if (area.placed) ImGui::SetCursorScreenPos(area.savedCursor);
    stack_.pop_back();
}

void ImGuiGuiBackend::BeginGroup(GuiGroup direction, const GuiOptions&) {
    if (stack_.empty()) return;
    // Runs before ImGui's BeginGroup, so that SameLine moves the whole group beside its neighbour
    // and the group counts as one item of its parent.
    NextInFlow();
    ImGui::BeginGroup();
    // A group has no origin of its own: rectangles placed inside it are measured from the
    // container around it.
    Container group(Kind::Group, stack_.back().origin);
    group.direction = direction;
    stack_.push_back(group);
}

void ImGuiGuiBackend::EndGroup() {
    if (stack_.size() < 2 || stack_.back().kind != Kind::Group) return;
    ImGui::EndGroup();
    stack_.pop_back();
}

Vector2 ImGuiGuiBackend::BeginScrollView(const GuiPlace& place, const Vector2& scroll,
                                         const std::optional<Rect>& viewRect, const GuiStyle&,
                                         const GuiStyle&) {
    if (stack_.empty()) return scroll;
    const Placement p = Place(place);
    const ImGuiID id = NextId();
    if (viewRect) ImGui::SetNextWindowContentSize(ImVec2(viewRect->width, viewRect->height));
    // The caller's offset wins when it differs from what the view last reported (code scrolled it).
    auto reported = reportedScroll_.find(id);
    // If the last report was (0, 40) and the caller passes (0, 40), the view keeps its own
    // position, mouse wheel included; passing (0, 0) moves it to the top. A view with no report
    // yet takes the caller's offset.
    if (reported == reportedScroll_.end() || !(reported->second == scroll))
        ImGui::SetNextWindowScroll(ToImGui(scroll));
    ImGui::PushStyleVar(ImGuiStyleVar_WindowPadding, ImVec2(0, 0));
    const std::string name = "##velm-scroll-" + std::to_string(id);
    ImGui::BeginChild(name.c_str(), p.size, false, ImGuiWindowFlags_HorizontalScrollbar);
    ImGui::PopStyleVar();
    // Read after BeginChild, which has applied and clamped any requested scroll, so the caller
    // gets the offset really in use.
    const Vector2 now(ImGui::GetScrollX(), ImGui::GetScrollY());
    reportedScroll_[id] = now;
    // This is the start of the content, not the corner of the window. It moves with the scroll, so
    // at an offset of 40 a rectangle at y 100 appears 60 below the top of the view.
    Container view(Kind::ScrollView, ImGui::GetCursorScreenPos());
    view.placed = p.placed;
    view.savedCursor = p.savedCursor;
    stack_.push_back(view);
    return now;
}

void ImGuiGuiBackend::EndScrollView() {
    if (stack_.size() < 2 || stack_.back().kind != Kind::ScrollView) return;
    const Container view = stack_.back();
    ImGui::EndChild();
    if (view.placed) ImGui::SetCursorScreenPos(view.savedCursor);
    stack_.pop_back();
}

void ImGuiGuiBackend::Space(float pixels) {
    // The negated test refuses NaN as well as zero and negative sizes.
    if (stack_.empty() || !(pixels > 0.0f) || !std::isfinite(pixels)) return;
    const bool horizontal =
        stack_.back().kind == Kind::Group && stack_.back().direction == GuiGroup::Horizontal;
    NextInFlow();
    ImGui::Dummy(horizontal ? ImVec2(pixels, 0) : ImVec2(0, pixels));
}

void ImGuiGuiBackend::Label(const GuiPlace& place, const std::string& text, const GuiStyle& style) {
    if (stack_.empty()) return;
    const Placement p = Place(place);
    {
        ControlScope scope(NextId(), enabled_, TextColor(style), FontOf(style), FontSize(style));
        ImVec2 min = ImGui::GetCursorScreenPos(), max = Add(min, p.size);
        if (!p.placed) {
            const float wrap =
                style.wordWrap ? (p.size.x > 0 ? p.size.x : ImGui::GetContentRegionAvail().x) : 0.0f;
            const ImVec2 extent = FontOf(style).CalcTextSizeA(FontSize(style), FLT_MAX, wrap, text.data(),
                                                              text.data() + text.size());
            // Dummy reserves the room in the flow, and its rectangle then tells where the text
            // goes. The text's extent is the least size: a requested width of 100 with 140 pixels
            // of unwrapped text gives 140.
            ImGui::Dummy(ImVec2(std::max(p.size.x, extent.x), std::max(p.size.y, extent.y)));
            min = ImGui::GetItemRectMin();
            max = ImGui::GetItemRectMax();
        }
        DrawTextIn(min, max, text, style);
    }
    Finish(p);
}

void ImGuiGuiBackend::Box(const GuiPlace& place, const std::string& text, const GuiStyle& style) {
    if (stack_.empty()) return;
    const Placement p = Place(place);
    {
        ControlScope scope(NextId(), enabled_, TextColor(style), FontOf(style), FontSize(style));
        ImVec2 min = ImGui::GetCursorScreenPos(), max = Add(min, p.size);
        if (!p.placed) {
            const ImVec2 pad = ImGui::GetStyle().FramePadding;
            const ImVec2 extent = FontOf(style).CalcTextSizeA(FontSize(style), FLT_MAX, 0.0f, text.data(),
                                                              text.data() + text.size());
            ImGui::Dummy(
                ImVec2(std::max(p.size.x, extent.x + 2 * pad.x), std::max(p.size.y, extent.y + 2 * pad.y)));
            min = ImGui::GetItemRectMin();
            max = ImGui::GetItemRectMax();
        }
        const Color base = style.background.a > 0.0f ? style.background
                                                     : FromImGui(ImGui::GetStyle().Colors[ImGuiCol_FrameBg]);
        ImGui::GetWindowDrawList()->AddRectFilled(min, max, ImGui::GetColorU32(ToImGui(Tint(base))));
        DrawTextIn(min, max, text, style);
    }
    Finish(p);
}

bool ImGuiGuiBackend::Button(const GuiPlace& place, const std::string& text, const GuiStyle& style) {
    if (stack_.empty()) return false;
    Placement p = Place(place);
    if (!p.placed) {
        // The style's fixed size stands in only where the caller asked for nothing; a negative
        // size, meaning fill, is kept.
        if (p.size.x == 0 && style.fixedWidth > 0) p.size.x = style.fixedWidth;
        if (p.size.y == 0 && style.fixedHeight > 0) p.size.y = style.fixedHeight;
    }
    bool clicked = false;
    {
        ControlScope scope(NextId(), enabled_, TextColor(style), FontOf(style), FontSize(style));
        const ImGuiStyle& look = ImGui::GetStyle();
        const bool own = style.background.a > 0.0f;
        ImGui::PushStyleColor(
            ImGuiCol_Button, ToImGui(Tint(own ? style.background : FromImGui(look.Colors[ImGuiCol_Button]))));
        // The style's one background also yields the hovered and pressed colours by scaling: a
        // channel of 0.6 becomes 0.69 hovered and 0.51 pressed, before the tint.
        ImGui::PushStyleColor(
            ImGuiCol_ButtonHovered,
            ToImGui(Tint(own ? style.background * 1.15f : FromImGui(look.Colors[ImGuiCol_ButtonHovered]))));
        ImGui::PushStyleColor(
            ImGuiCol_ButtonActive,
            ToImGui(Tint(own ? style.background * 0.85f : FromImGui(look.Colors[ImGuiCol_ButtonActive]))));
        // The whole text is shown: ImGui would hide what follows "##" in a label.
        clicked = ImGui::ButtonEx("##button", p.size) && enabled_;
        DrawTextIn(ImGui::GetItemRectMin(), ImGui::GetItemRectMax(), text, [&] {
            GuiStyle centred = style;
            centred.alignment = TextAnchor::MiddleCenter;
            return centred;
        }());
        // These lie above the text colour on ImGui's stack, so they must go before the scope pops
        // that one.
        ImGui::PopStyleColor(3);
    }
    Finish(p);
    return clicked;
}

bool ImGuiGuiBackend::Toggle(const GuiPlace& place, bool value, const std::string& text,
                             const GuiStyle& style) {
    if (stack_.empty()) return value;
    const Placement p = Place(place);
    bool now = value;
    {
        ControlScope scope(NextId(), enabled_, TextColor(style), FontOf(style), FontSize(style));
        ImGui::Checkbox(text.c_str(), &now);
    }
    Finish(p);
    return enabled_ ? now : value;
}

float ImGuiGuiBackend::Slider(const GuiPlace& place, float value, float min, float max, const GuiStyle& bar,
                              const GuiStyle&) {
    // Equal or non-finite bounds give no usable range. The check comes before Place, so a refused
    // slider takes up no room and no id.
    if (stack_.empty() || !std::isfinite(min) || !std::isfinite(max) || min == max) return value;
    const Placement p = Place(place);
    float now = value;
    {
        ControlScope scope(NextId(), enabled_, TextColor(bar), FontOf(bar), FontSize(bar));
        if (p.size.x != 0) ImGui::SetNextItemWidth(p.size.x);
        ImGui::SliderFloat("##slider", &now, min, max, "%.3g");
    }
    Finish(p);
    return enabled_ ? now : value;
}

std::string ImGuiGuiBackend::TextField(const GuiPlace& place, const std::string& text,
                                       const GuiStyle& style) {
    if (stack_.empty()) return text;
    const Placement p = Place(place);
    std::string now = text;
    {
        ControlScope scope(NextId(), enabled_, TextColor(style), FontOf(style), FontSize(style));
        if (p.size.x != 0) ImGui::SetNextItemWidth(p.size.x);
        ImGui::InputText("##text", &now);
    }
    Finish(p);
    return enabled_ ? now : text;
}

Vector2 ImGuiGuiBackend::CalcSize(const GuiStyle& style, const std::string& text) {
    const ImVec2 size =
        FontOf(style).CalcTextSizeA(FontSize(style), FLT_MAX, 0.0f, text.data(), text.data() + text.size());
    return Vector2(size.x, size.y);
}

float ImGuiGuiBackend::CalcHeight(const GuiStyle& style, const std::string& text, float width) {
    // Same wrap rule as DrawTextIn, so the height measured for a width is the height drawn at that
    // width. Without word wrap the width has no effect.
    const float wrap = style.wordWrap ? std::max(width, 1.0f) : 0.0f;
    return FontOf(style)
        .CalcTextSizeA(FontSize(style), FLT_MAX, wrap, text.data(), text.data() + text.size())
        .y;
}

}  // namespace platform
