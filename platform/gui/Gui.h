#pragma once
// Our immediate-mode GUI for debug tools, over an installed back end (ImGui in the window, the
// recording back end in tests). Code draws from a handler of Gui::onGui(), which runs once per
// frame inside Gui::RunPass: calls made then draw this frame and report this frame's input (a
// button returns true on the frame it was clicked). Outside a pass the drawing calls do nothing
// (buttons report false); measuring works at any time.
//
// Coordinates are GUI pixels, origin top-left and y down (unlike the UI canvas). `Gui` places
// controls at rectangles; `GuiLayout` puts them in the flow of the current window, area or group.
//
//   void DebugPanel::OnEnable() { platform::Gui::onGui() += Delegate<void()>::Bind(this, &DebugPanel::Draw);
//   } void DebugPanel::Draw() {
//       platform::Gui::BeginWindow("Profiler", Rect(10, 10, 300, 400));
//       if (platform::GuiLayout::Button("Reset")) Reset();
//       platform::Gui::EndWindow();
//   }

#include <string>

#include "platform/core/Event.h"
#include "platform/gui/GuiBackend.h"
#include "platform/gui/GuiSkin.h"

namespace platform {

class Gui {
  public:
    static constexpr const char* LOG_TAG = "[Gui] ";

    // The back end that draws and measures (null for none). A back end removes itself when
    // destroyed.
    static void SetBackend(GuiBackend* backend);
    static GuiBackend* backend();

    // Handlers that draw each pass, in subscription order.
    static EventSink<> onGui();
    // Runs one pass on the installed back end: every onGui handler, then closes whatever a
    // handler left open (logged). A handler that throws is logged and ends the pass's drawing.
    static void RunPass();
    static bool inPass();

    // Drawing state for the calls that follow, reset at the start of each pass.
    static bool enabled();
    static void enabled(bool value);
    static const Color& color();
    static void color(const Color& value);
    static const Color& backgroundColor();
    static void backgroundColor(const Color& value);
    static const Color& contentColor();
    static void contentColor(const Color& value);
    // The styles used when a call names none; kept across passes.
    static const GuiSkin& skin();
    static void skin(const GuiSkin& value);

    // Containers; each Begin needs its End in the same pass.
    static void BeginWindow(const std::string& title, const Rect& rect);
    static void EndWindow();
    static void BeginArea(const Rect& rect);
    static void EndArea();
    // Returns the scroll offset after this frame's input.
    static Vector2 BeginScrollView(const Rect& position, const Vector2& scrollPosition, const Rect& viewRect);
    static void EndScrollView();

    static void Label(const Rect& rect, const std::string& text);
    static void Label(const Rect& rect, const std::string& text, const GuiStyle& style);
    static void Box(const Rect& rect, const std::string& text);
    static void Box(const Rect& rect, const std::string& text, const GuiStyle& style);
    static bool Button(const Rect& rect, const std::string& text);
    static bool Button(const Rect& rect, const std::string& text, const GuiStyle& style);
    static bool Toggle(const Rect& rect, bool value, const std::string& text);
    static float HorizontalSlider(const Rect& rect, float value, float min, float max);
    static std::string TextField(const Rect& rect, const std::string& text);

    // The size `text` needs in `style` (one line per line break), and its height at `width`.
    static Vector2 CalcSize(const GuiStyle& style, const std::string& text);
    static float CalcHeight(const GuiStyle& style, const std::string& text, float width);

    static void Reset();

  private:
    friend class GuiLayout;
    enum class Open { Window, Area, Group, ScrollView };
    // The back end when a drawing call may go to it now; logs once otherwise.
    static GuiBackend* Drawing();
    static void Push(Open kind);
    // True when `kind` is the innermost open container (and pops it); logs otherwise.
    static bool Pop(Open kind, const char* call);
};

class GuiLayout {
  public:
    static void BeginHorizontal(const GuiOptions& options = {});
    static void EndHorizontal();
    static void BeginVertical(const GuiOptions& options = {});
    static void EndVertical();
    static Vector2 BeginScrollView(const Vector2& scrollPosition, const GuiOptions& options = {});
    static void EndScrollView();
    static void Space(float pixels);
    static void FlexibleSpace();

    static void Label(const std::string& text, const GuiOptions& options = {});
    static void Label(const std::string& text, const GuiStyle& style, const GuiOptions& options = {});
    static void Box(const std::string& text, const GuiOptions& options = {});
    static bool Button(const std::string& text, const GuiOptions& options = {});
    static bool Button(const std::string& text, const GuiStyle& style, const GuiOptions& options = {});
    static bool Toggle(bool value, const std::string& text, const GuiOptions& options = {});
    static float HorizontalSlider(float value, float min, float max, const GuiOptions& options = {});
    static std::string TextField(const std::string& text, const GuiOptions& options = {});
};

}  // namespace platform
