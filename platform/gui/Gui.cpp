/*
 * Stands between GUI handlers and an installed back end, with one process-wide state that holds
 * the drawing state, the skin and a stack of open containers. RunPass resets the drawing state,
 * raises the handlers and closes what they left open. Controls and containers get the back end
 * from Drawing(), which gives null outside a pass. Begin and End calls go through Push and Pop, so
 * an End that does not match is not forwarded. GuiLayout works on the same state and stack, but
 * places controls in the flow instead of at rectangles.
 */
#include "platform/gui/Gui.h"

#include <cmath>
#include <exception>
#include <vector>

#include "platform/core/Log.h"
#include "platform/core/StaticReset.h"
#include "platform/gui/GuiTextMetrics.h"

namespace platform {

namespace {

struct GuiState {
    // Borrowed, not owned; the destructor of GuiBackend clears it.
    GuiBackend* backend = nullptr;
    bool inPass = false;
    bool enabled = true;
    Color color = Color::white;
    Color backgroundColor = Color::white;
    Color contentColor = Color::white;
    GuiSkin skin = GuiSkin::Default();
    std::vector<int> open;  // Gui::Open values, innermost last
    // Stays set until Reset, so a handler that draws outside a pass every frame logs one warning,
    // not one per frame.
    bool warnedOutsidePass = false;
};

GuiState& state() {
    static GuiState s;
    return s;
}

Event<>& handlers() {
    static Event<> event;
    return event;
}

// Exists for the side effect of its initializer, which registers the reset; nothing reads the
// value.
[[maybe_unused]] const bool resetRegistered = StaticReset::Register([] { Gui::Reset(); });

bool Finite(const Vector2& v) {
    return std::isfinite(v.x) && std::isfinite(v.y);
}

}  // namespace

GuiBackend::~GuiBackend() {
    // The test matters when a new back end was installed before the old one is destroyed: the new
    // one then stays in place. RunPass also relies on the pointer being cleared here to notice
    // that its back end went away during a pass.
    if (state().backend == this) state().backend = nullptr;
}

void Gui::SetBackend(GuiBackend* backend) {
    state().backend = backend;
}
GuiBackend* Gui::backend() {
    return state().backend;
}
EventSink<> Gui::onGui() {
    return handlers().Sink();
}
bool Gui::inPass() {
    return state().inPass;
}

// Drops the back end and the handlers too and restores the default skin, so RunPass does nothing
// until SetBackend is called again.
void Gui::Reset() {
    state() = GuiState();
    handlers().Clear();
}

void Gui::RunPass() {
    GuiState& s = state();
    // Remembered for the whole pass, since a handler can replace or destroy the installed back
    // end. The later comparisons with s.backend tell whether this one may still be called.
    GuiBackend* backend = s.backend;
    if (backend == nullptr) return;
    if (s.inPass) {
        Log::Error(LOG_TAG, "RunPass inside a pass is ignored");
        return;
    }
    // Has to be set before the handlers run, because Drawing() gives them no back end without it.
    s.inPass = true;
    s.enabled = true;
    s.color = s.backgroundColor = s.contentColor = Color::white;
    s.open.clear();
    backend->BeginPass();
    // Assigning the fields above tells the back end nothing, so the starting values are sent
    // explicitly; otherwise it could go on with those the last pass ended with.
    backend->SetEnabled(true);
    backend->SetColor(s.color);
    backend->SetBackgroundColor(s.backgroundColor);
    backend->SetContentColor(s.contentColor);
    // An exception from a handler must not leave RunPass: inPass would stay true, and later passes
    // would be refused as nested.
    try {
        handlers().Raise();
    } catch (const std::exception& e) {
        Log::Error(LOG_TAG, std::string("Exception in a GUI handler: ") + e.what());
    } catch (...) {
        Log::Error(LOG_TAG, "Unknown exception in a GUI handler");
    }
    // Indexed by the value of Open, so the order must follow that enum: Window is 0, Area 1, Group
    // 2 and ScrollView 3. A new kind needs a name here and a case in the switch below.
    static constexpr const char* names[] = {"A window", "An area", "A layout group", "A scroll view"};
    // Closes from the innermost container outwards. With a window and then a group left open, the
    // back end gets EndGroup before EndWindow.
    while (!s.open.empty()) {
        auto kind = static_cast<Open>(s.open.back());
        s.open.pop_back();
        Log::Error(LOG_TAG,
                   std::string(names[static_cast<std::size_t>(kind)]) + " was left open by a GUI handler");
        // If the back end changed during the pass, the entry is still logged and removed, but its
        // End is not sent: the new back end did not open it, and the old one may be destroyed.
        if (s.backend != backend) continue;
        switch (kind) {
            case Open::Window:
                backend->EndWindow();
                break;
            case Open::Area:
                backend->EndArea();
                break;
            case Open::Group:
                backend->EndGroup();
                break;
            case Open::ScrollView:
                backend->EndScrollView();
                break;
        }
    }
    if (s.backend == backend) backend->EndPass();
    s.inPass = false;
}

// Looks at the state anew on each call, so drawing stops at once when a handler removes the back
// end. Callers take null as "draw nothing" and return their input value, or false for a button.
GuiBackend* Gui::Drawing() {
    GuiState& s = state();
    if (s.inPass && s.backend != nullptr) return s.backend;
    if (!s.warnedOutsidePass) {
        s.warnedOutsidePass = true;
        Log::Warning(LOG_TAG, "GUI calls outside a GUI pass are ignored");
    }
    return nullptr;
}

void Gui::Push(Open kind) {
    state().open.push_back(static_cast<int>(kind));
}

bool Gui::Pop(Open kind, const char* call) {
    auto& open = state().open;
    // Only the innermost entry is compared. With a group open inside a window, EndWindow is logged
    // and changes nothing; the window stays open until the group is ended or RunPass closes both.
    if (open.empty() || open.back() != static_cast<int>(kind)) {
        Log::Error(LOG_TAG, std::string(call) + " without a matching Begin is ignored");
        return false;
    }
    open.pop_back();
    return true;
}

bool Gui::enabled() {
    return state().enabled;
}
// The value is stored even outside a pass, but the next RunPass sets it back to true, so it has to
// be set within a handler to affect drawing. The colour setters below work the same way, with
// white as the starting value.
void Gui::enabled(bool value) {
    state().enabled = value;
    if (state().inPass && state().backend != nullptr) state().backend->SetEnabled(value);
}
const Color& Gui::color() {
    return state().color;
}
void Gui::color(const Color& value) {
    state().color = value;
    if (state().inPass && state().backend != nullptr) state().backend->SetColor(value);
}
const Color& Gui::backgroundColor() {
    return state().backgroundColor;
}
void Gui::backgroundColor(const Color& value) {
    state().backgroundColor = value;
    if (state().inPass && state().backend != nullptr) state().backend->SetBackgroundColor(value);
}
const Color& Gui::contentColor() {
    return state().contentColor;
}
void Gui::contentColor(const Color& value) {
    state().contentColor = value;
    if (state().inPass && state().backend != nullptr) state().backend->SetContentColor(value);
}
const GuiSkin& Gui::skin() {
    return state().skin;
}
// Nothing is sent to the back end: styles travel with each control call, so a new skin applies
// from the next call on.
void Gui::skin(const GuiSkin& value) {
    state().skin = value;
}

void Gui::BeginWindow(const std::string& title, const Rect& rect) {
    if (GuiBackend* b = Drawing(); b != nullptr) {
        // The push comes after the back end's call, so if that call throws, no entry is left for
        // which RunPass would send an End.
        b->BeginWindow(title, rect, skin().window);
        Push(Open::Window);
    }
}
void Gui::EndWindow() {
    // Drawing() is tested before Pop, so an End outside a pass neither touches the stack nor logs
    // a mismatch. The other End calls keep this order too.
    if (GuiBackend* b = Drawing(); b != nullptr && Pop(Open::Window, "EndWindow")) b->EndWindow();
}
void Gui::BeginArea(const Rect& rect) {
    if (GuiBackend* b = Drawing(); b != nullptr) {
        b->BeginArea(rect);
        Push(Open::Area);
    }
}
void Gui::EndArea() {
    if (GuiBackend* b = Drawing(); b != nullptr && Pop(Open::Area, "EndArea")) b->EndArea();
}

Vector2 Gui::BeginScrollView(const Rect& position, const Vector2& scrollPosition, const Rect& viewRect) {
    GuiBackend* b = Drawing();
    if (b == nullptr) return scrollPosition;
    Vector2 result = b->BeginScrollView(GuiPlace::At(position), scrollPosition, viewRect,
                                        skin().horizontalScrollbar, skin().verticalScrollbar);
    // The view is open whatever offset came back, so it is recorded before the result is checked,
    // and EndScrollView is needed in either case.
    Push(Open::ScrollView);
    // Callers commonly pass the result back in on the next frame, where a NaN or infinite offset
    // would persist; the given offset is kept instead.
    return Finite(result) ? result : scrollPosition;
}
void Gui::EndScrollView() {
    if (GuiBackend* b = Drawing(); b != nullptr && Pop(Open::ScrollView, "EndScrollView")) b->EndScrollView();
}

void Gui::Label(const Rect& rect, const std::string& text) {
    Label(rect, text, skin().label);
}
void Gui::Label(const Rect& rect, const std::string& text, const GuiStyle& style) {
    if (GuiBackend* b = Drawing(); b != nullptr) b->Label(GuiPlace::At(rect), text, style);
}
void Gui::Box(const Rect& rect, const std::string& text) {
    Box(rect, text, skin().box);
}
void Gui::Box(const Rect& rect, const std::string& text, const GuiStyle& style) {
    if (GuiBackend* b = Drawing(); b != nullptr) b->Box(GuiPlace::At(rect), text, style);
}
bool Gui::Button(const Rect& rect, const std::string& text) {
    return Button(rect, text, skin().button);
}
bool Gui::Button(const Rect& rect, const std::string& text, const GuiStyle& style) {
    GuiBackend* b = Drawing();
    if (b == nullptr) return false;
    // The back end is called even when controls are disabled, so that the button is still drawn; a
    // click it reports is then dropped on the next line.
    bool clicked = b->Button(GuiPlace::At(rect), text, style);
    return clicked && enabled();
}
bool Gui::Toggle(const Rect& rect, bool value, const std::string& text) {
    GuiBackend* b = Drawing();
    if (b == nullptr) return value;
    bool result = b->Toggle(GuiPlace::At(rect), value, text, skin().toggle);
    // Returning the given value while disabled means a caller can assign the result back without
    // checking enabled() itself.
    return enabled() ? result : value;
}

namespace {
// Limits a slider's result to its range, whose ends may come in either order: with min 10 and max
// 0, low is 0 and high is 10, so a result of 12 becomes 10. NaN needs its own test, because it
// fails both comparisons and would pass through. When disabled or NaN, the given value is returned
// as it is, even outside the range.
float SliderResult(float result, float value, float min, float max) {
    if (!Gui::enabled() || std::isnan(result)) return value;
    float low = min < max ? min : max;
    float high = min < max ? max : min;
    return result < low ? low : (result > high ? high : result);
}
}  // namespace

float Gui::HorizontalSlider(const Rect& rect, float value, float min, float max) {
    GuiBackend* b = Drawing();
    if (b == nullptr) return value;
    float result =
        b->Slider(GuiPlace::At(rect), value, min, max, skin().horizontalSlider, skin().horizontalSliderThumb);
    return SliderResult(result, value, min, max);
}
std::string Gui::TextField(const Rect& rect, const std::string& text) {
    GuiBackend* b = Drawing();
    if (b == nullptr) return text;
    std::string result = b->TextField(GuiPlace::At(rect), text, skin().textField);
    return enabled() ? result : text;
}

Vector2 Gui::CalcSize(const GuiStyle& style, const std::string& text) {
    // Read directly from the state because measuring is allowed outside a pass, where Drawing()
    // would return null and warn. Without a back end the estimate from GuiTextMetrics is used.
    GuiBackend* b = state().backend;
    return b != nullptr ? b->CalcSize(style, text) : GuiTextMetrics::CalcSize(style, text);
}
float Gui::CalcHeight(const GuiStyle& style, const std::string& text, float width) {
    GuiBackend* b = state().backend;
    return b != nullptr ? b->CalcHeight(style, text, width) : GuiTextMetrics::CalcHeight(style, text, width);
}

// Layout

void GuiLayout::BeginHorizontal(const GuiOptions& options) {
    if (GuiBackend* b = Gui::Drawing(); b != nullptr) {
        b->BeginGroup(GuiGroup::Horizontal, options);
        // Both directions push the same kind, and the back end's EndGroup takes no direction, so
        // the stack tracks only that a group is open.
        Gui::Push(Gui::Open::Group);
    }
}
void GuiLayout::EndHorizontal() {
    if (GuiBackend* b = Gui::Drawing(); b != nullptr && Gui::Pop(Gui::Open::Group, "EndHorizontal"))
        b->EndGroup();
}
void GuiLayout::BeginVertical(const GuiOptions& options) {
    if (GuiBackend* b = Gui::Drawing(); b != nullptr) {
        b->BeginGroup(GuiGroup::Vertical, options);
        Gui::Push(Gui::Open::Group);
    }
}
void GuiLayout::EndVertical() {
    if (GuiBackend* b = Gui::Drawing(); b != nullptr && Gui::Pop(Gui::Open::Group, "EndVertical"))
        b->EndGroup();
}
Vector2 GuiLayout::BeginScrollView(const Vector2& scrollPosition, const GuiOptions& options) {
    GuiBackend* b = Gui::Drawing();
    if (b == nullptr) return scrollPosition;
    // There is no content rectangle in the flow, so the empty viewRect tells the back end to use
    // the laid-out content.
    Vector2 result = b->BeginScrollView(GuiPlace::Flow(options), scrollPosition, std::nullopt,
                                        Gui::skin().horizontalScrollbar, Gui::skin().verticalScrollbar);
    Gui::Push(Gui::Open::ScrollView);
    return Finite(result) ? result : scrollPosition;
}
void GuiLayout::EndScrollView() {
    if (GuiBackend* b = Gui::Drawing(); b != nullptr && Gui::Pop(Gui::Open::ScrollView, "EndScrollView"))
        b->EndScrollView();
}
void GuiLayout::Space(float pixels) {
    if (GuiBackend* b = Gui::Drawing(); b != nullptr) b->Space(pixels);
}
void GuiLayout::FlexibleSpace() {
    if (GuiBackend* b = Gui::Drawing(); b != nullptr) b->FlexibleSpace();
}
void GuiLayout::Label(const std::string& text, const GuiOptions& options) {
    Label(text, Gui::skin().label, options);
}
void GuiLayout::Label(const std::string& text, const GuiStyle& style, const GuiOptions& options) {
    if (GuiBackend* b = Gui::Drawing(); b != nullptr) b->Label(GuiPlace::Flow(options), text, style);
}
void GuiLayout::Box(const std::string& text, const GuiOptions& options) {
    if (GuiBackend* b = Gui::Drawing(); b != nullptr) b->Box(GuiPlace::Flow(options), text, Gui::skin().box);
}
bool GuiLayout::Button(const std::string& text, const GuiOptions& options) {
    return Button(text, Gui::skin().button, options);
}
bool GuiLayout::Button(const std::string& text, const GuiStyle& style, const GuiOptions& options) {
    GuiBackend* b = Gui::Drawing();
    if (b == nullptr) return false;
    bool clicked = b->Button(GuiPlace::Flow(options), text, style);
    // Disabled controls are handled as in Gui::Button: drawn, but with the click dropped.
    return clicked && Gui::enabled();
}
bool GuiLayout::Toggle(bool value, const std::string& text, const GuiOptions& options) {
    GuiBackend* b = Gui::Drawing();
    if (b == nullptr) return value;
    bool result = b->Toggle(GuiPlace::Flow(options), value, text, Gui::skin().toggle);
    return Gui::enabled() ? result : value;
}
float GuiLayout::HorizontalSlider(float value, float min, float max, const GuiOptions& options) {
    GuiBackend* b = Gui::Drawing();
    if (b == nullptr) return value;
    float result = b->Slider(GuiPlace::Flow(options), value, min, max, Gui::skin().horizontalSlider,
                             Gui::skin().horizontalSliderThumb);
    // Shares the limits with Gui::HorizontalSlider, so a placed and a laid-out slider treat
    // reversed ranges and NaN alike.
    return SliderResult(result, value, min, max);
}
std::string GuiLayout::TextField(const std::string& text, const GuiOptions& options) {
    GuiBackend* b = Gui::Drawing();
    if (b == nullptr) return text;
    std::string result = b->TextField(GuiPlace::Flow(options), text, Gui::skin().textField);
    // While disabled, an edit reported by the back end is discarded and the caller's text comes
    // back unchanged.
    return Gui::enabled() ? result : text;
}

}  // namespace platform
