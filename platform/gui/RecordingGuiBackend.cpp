/*
 * Stands in for a drawing back end: it logs the calls of a pass and answers controls from scripted
 * input. Entries queue up in next_; BeginPass moves them to current_ and empties the log, controls
 * log themselves through Record and claim a matching entry, and EndPass reports the leftovers. A
 * stack of frames holds the screen origin and clip of the open containers, so that a click at a
 * screen point finds the button visible there. BeginPass must come before containers and placed
 * calls, because it lays the root frame they read.
 */
#include "platform/gui/RecordingGuiBackend.h"

#include <algorithm>
#include <charconv>

#include "platform/gui/Gui.h"
#include "platform/gui/GuiTextMetrics.h"

namespace platform {

namespace {

// Intersects two rectangles; without an outer one nothing clips yet. The lower edges bound the
// upper ones, so rectangles that don't meet give an empty result instead of a negative size: outer
// x 0..100 and inner x 150..200 give xMin 150, then min(100, 200) = 100 and max(150, 100) = 150, a
// width of 0.
std::optional<Rect> Clip(const std::optional<Rect>& outer, const Rect& inner) {
    if (!outer) return inner;
    float xMin = std::max(outer->xMin(), inner.xMin());
    float yMin = std::max(outer->yMin(), inner.yMin());
    float xMax = std::max(xMin, std::min(outer->xMax(), inner.xMax()));
    float yMax = std::max(yMin, std::min(outer->yMax(), inner.yMax()));
    return Rect::MinMaxRect(xMin, yMin, xMax, yMax);
}

// Shortest text that reads back, independent of the locale.
std::string Number(float value) {
    // 32 characters hold the shortest form of any float, sign and exponent included, so the error
    // code needs no check. to_chars writes no terminating zero; result.ptr marks the end.
    char buffer[32];
    auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, result.ptr);
}

}  // namespace

RecordingGuiBackend::RecordingGuiBackend() {
    Gui::SetBackend(this);
}

RecordingGuiBackend::~RecordingGuiBackend() = default;

void RecordingGuiBackend::ClickButton(const std::string& text) {
    // The index -1 marks an entry that is not matched by position. Entries keep the order they
    // were queued in, and Take offers them in that order.
    next_.push_back({Script::What::ClickText, text, {}, -1, false, 0.0f, false});
}
void RecordingGuiBackend::ClickAt(const Vector2& screenPoint) {
    next_.push_back({Script::What::ClickAt, {}, screenPoint, -1, false, 0.0f, false});
}
void RecordingGuiBackend::SetToggle(const std::string& text, bool value) {
    next_.push_back({Script::What::Toggle, text, {}, -1, value, 0.0f, false});
}
void RecordingGuiBackend::SetSlider(int index, float value) {
    next_.push_back({Script::What::Slider, {}, {}, index, false, value, false});
}
void RecordingGuiBackend::SetTextField(int index, const std::string& text) {
    next_.push_back({Script::What::TextField, text, {}, index, false, 0.0f, false});
}
void RecordingGuiBackend::SetScroll(int index, const Vector2& scroll) {
    next_.push_back({Script::What::Scroll, {}, scroll, index, false, 0.0f, false});
}

// The pointers lead into calls_, so the next recorded call or BeginPass can make them invalid. Use
// them before another pass starts.
std::vector<const RecordingGuiBackend::Call*> RecordingGuiBackend::CallsOf(Kind kind) const {
    std::vector<const Call*> found;
    for (const Call& call : calls_)
        if (call.kind == kind) found.push_back(&call);
    return found;
}

std::vector<std::string> RecordingGuiBackend::Texts(Kind kind) const {
    std::vector<std::string> texts;
    for (const Call& call : calls_)
        if (call.kind == kind) texts.push_back(call.text);
    return texts;
}

void RecordingGuiBackend::BeginPass() {
    // Input queued from here on waits for the following pass. The clear() is needed because a
    // moved-from vector has no promised content.
    current_ = std::move(next_);
    next_.clear();
    calls_.clear();
    unmatched_.clear();
    // The root frame: its origin is the screen's (0, 0) and it has no clip.
    frames_.assign(1, Frame{Vector2::zero, std::nullopt});
    // The counters restart so that index 0 means the first control of its kind in this pass. The
    // enabled flag and the colors are not reset here; they keep the values last set.
    sliders_ = textFields_ = scrollViews_ = 0;
    ++passes_;
}

void RecordingGuiBackend::EndPass() {
    // Lists what no control claimed, in queue order. An entry aimed at a disabled control ends up
    // here too, since disabled controls don't look at the script.
    for (const Script& s : current_) {
        if (s.used) continue;
        switch (s.what) {
            case Script::What::ClickText:
                unmatched_.push_back("click \"" + s.text + "\"");
                break;
            case Script::What::ClickAt:
                unmatched_.push_back("click at (" + Number(s.point.x) + ", " + Number(s.point.y) + ")");
                break;
            case Script::What::Toggle:
                unmatched_.push_back("toggle \"" + s.text + "\"");
                break;
            case Script::What::Slider:
                unmatched_.push_back("slider " + std::to_string(s.index));
                break;
            case Script::What::TextField:
                unmatched_.push_back("text field " + std::to_string(s.index));
                break;
            case Script::What::Scroll:
                unmatched_.push_back("scroll view " + std::to_string(s.index));
                break;
        }
    }
    // Unclaimed entries are dropped, not carried into the next pass.
    current_.clear();
}

// Appends a call with the current drawing state and returns it, so that the caller can fill in the
// rest. The reference points into calls_ and must not be used after another Record. A null place,
// or one without a rectangle, leaves rect and screenRect empty.
RecordingGuiBackend::Call& RecordingGuiBackend::Record(Kind kind, const GuiPlace* place, std::string text) {
    Call call;
    call.kind = kind;
    call.text = std::move(text);
    call.enabled = enabled_;
    call.color = color_;
    call.backgroundColor = backgroundColor_;
    call.contentColor = contentColor_;
    if (place != nullptr) {
        call.options = place->options;
        if (place->rect) {
            call.rect = place->rect;
            // The top frame is still the surrounding container's, because the Begin methods push
            // their own frame after recording. With an origin of (15, -5), a rectangle at (0, 40)
            // lies at (15, 35) on the screen.
            Vector2 origin = frames_.back().origin;
            call.screenRect = Rect(origin.x + place->rect->x, origin.y + place->rect->y, place->rect->width,
                                   place->rect->height);
        }
    }
    calls_.push_back(std::move(call));
    return calls_.back();
}

// The first unused match wins and is marked used, so two queued clicks on one caption go to two
// buttons with that caption. Clicks by caption and toggles compare the text, the rest the index.
// ClickAt entries are not looked up here; Button tests them itself.
RecordingGuiBackend::Script* RecordingGuiBackend::Take(Script::What what, const std::string& text,
                                                       int index) {
    for (Script& s : current_) {
        if (s.used || s.what != what) continue;
        bool matches = (what == Script::What::ClickText || what == Script::What::Toggle) ? s.text == text
                                                                                         : s.index == index;
        if (matches) {
            s.used = true;
            return &s;
        }
    }
    return nullptr;
}

// Scrolling moves the origin but not the clip. With an outer origin of (10, 20), a rectangle at
// (5, 5) and a scroll of (0, 30), the container's corner is at (15, 25) and its content starts at
// (15, -5).
void RecordingGuiBackend::PushFrame(const Rect& rect, const Vector2& scroll, bool clips) {
    const Frame& outer = frames_.back();
    Rect screen(outer.origin.x + rect.x, outer.origin.y + rect.y, rect.width, rect.height);
    frames_.push_back(Frame{screen.position() - scroll, clips ? Clip(outer.clip, screen) : outer.clip});
}

void RecordingGuiBackend::PopFrame() {
    // The root frame stays even after one End call too many, so frames_.back() remains valid.
    if (frames_.size() > 1) frames_.pop_back();
}

void RecordingGuiBackend::BeginWindow(const std::string& title, const Rect& rect, const GuiStyle& style) {
    GuiPlace place = GuiPlace::At(rect);
    Record(Kind::BeginWindow, &place, title).style = style;
    PushFrame(rect, Vector2::zero, true);
}
void RecordingGuiBackend::EndWindow() {
    Record(Kind::EndWindow, nullptr, {});
    PopFrame();
}
void RecordingGuiBackend::BeginArea(const Rect& rect) {
    GuiPlace place = GuiPlace::At(rect);
    Record(Kind::BeginArea, &place, {});
    PushFrame(rect, Vector2::zero, true);
}
void RecordingGuiBackend::EndArea() {
    Record(Kind::EndArea, nullptr, {});
    PopFrame();
}
void RecordingGuiBackend::BeginGroup(GuiGroup direction, const GuiOptions& options) {
    GuiPlace place = GuiPlace::Flow(options);
    Record(direction == GuiGroup::Horizontal ? Kind::BeginHorizontal : Kind::BeginVertical, &place, {});
    // A group has no rectangle, so its frame is a copy of the surrounding one. It is there for
    // EndGroup to pop.
    frames_.push_back(frames_.back());
}
void RecordingGuiBackend::EndGroup() {
    Record(Kind::EndGroup, nullptr, {});
    PopFrame();
}

Vector2 RecordingGuiBackend::BeginScrollView(const GuiPlace& place, const Vector2& scroll,
                                             const std::optional<Rect>& viewRect, const GuiStyle&,
                                             const GuiStyle&) {
    Call& call = Record(Kind::BeginScrollView, &place, {});
    call.scroll = scroll;
    call.viewRect = viewRect;
    Vector2 result = scroll;
    // A disabled scroll view takes no entry but is still counted below, so indexes follow the call
    // order whatever the enabled state.
    if (Script* s = enabled_ ? Take(Script::What::Scroll, {}, scrollViews_) : nullptr; s != nullptr) {
        result = s->point;
        calls_.back().answered = true;
    }
    ++scrollViews_;
    // The content is shifted by the answered offset, not the given one, so clicks in this same
    // pass hit the scrolled positions. Without a rectangle, the copied frame keeps EndScrollView's
    // pop balanced.
    if (place.rect)
        PushFrame(*place.rect, result, true);
    else
        frames_.push_back(frames_.back());
    return result;
}
void RecordingGuiBackend::EndScrollView() {
    Record(Kind::EndScrollView, nullptr, {});
    PopFrame();
}

void RecordingGuiBackend::Space(float pixels) {
    Record(Kind::Space, nullptr, {}).value = pixels;
}
void RecordingGuiBackend::FlexibleSpace() {
    Record(Kind::FlexibleSpace, nullptr, {});
}

void RecordingGuiBackend::Label(const GuiPlace& place, const std::string& text, const GuiStyle& style) {
    Record(Kind::Label, &place, text).style = style;
}
void RecordingGuiBackend::Box(const GuiPlace& place, const std::string& text, const GuiStyle& style) {
    Record(Kind::Box, &place, text).style = style;
}

bool RecordingGuiBackend::Button(const GuiPlace& place, const std::string& text, const GuiStyle& style) {
    Call& call = Record(Kind::Button, &place, text);
    call.style = style;
    // A disabled button leaves the script alone, so a later enabled button with the same caption
    // can still take the click.
    if (!enabled_) return false;
    Script* s = Take(Script::What::ClickText, text, -1);
    // Points are tried only when no caption matched, so a point entry stays free for another
    // button in that case.
    if (s == nullptr && call.screenRect) {
        const std::optional<Rect>& clip = frames_.back().clip;
        for (Script& candidate : current_) {
            if (candidate.used || candidate.what != Script::What::ClickAt) continue;
            // The point must also lie in the clip: a button scrolled out of its view is not hit,
            // even where its rectangle holds the point.
            if (call.screenRect->Contains(candidate.point) && (!clip || clip->Contains(candidate.point))) {
                candidate.used = true;
                s = &candidate;
                break;
            }
        }
    }
    call.answered = s != nullptr;
    return s != nullptr;
}

bool RecordingGuiBackend::Toggle(const GuiPlace& place, bool value, const std::string& text,
                                 const GuiStyle& style) {
    Call& call = Record(Kind::Toggle, &place, text);
    call.style = style;
    call.toggleValue = value;
    Script* s = enabled_ ? Take(Script::What::Toggle, text, -1) : nullptr;
    // True whenever an entry was taken, even if its value equals the one passed in.
    call.answered = s != nullptr;
    return s != nullptr ? s->boolValue : value;
}

float RecordingGuiBackend::Slider(const GuiPlace& place, float value, float min, float max,
                                  const GuiStyle& bar, const GuiStyle&) {
    Call& call = Record(Kind::Slider, &place, {});
    call.style = bar;
    call.value = value;
    call.min = min;
    call.max = max;
    Script* s = enabled_ ? Take(Script::What::Slider, {}, sliders_) : nullptr;
    // Counted after the lookup, so the first slider is 0, and also when disabled. The scripted
    // value is returned as it is, without clamping to min and max.
    ++sliders_;
    call.answered = s != nullptr;
    return s != nullptr ? s->value : value;
}

std::string RecordingGuiBackend::TextField(const GuiPlace& place, const std::string& text,
                                           const GuiStyle& style) {
    Call& call = Record(Kind::TextField, &place, text);
    call.style = style;
    Script* s = enabled_ ? Take(Script::What::TextField, {}, textFields_) : nullptr;
    ++textFields_;
    // The recorded text remains the one passed in; the scripted text goes to the caller alone.
    call.answered = s != nullptr;
    return s != nullptr ? s->text : text;
}

Vector2 RecordingGuiBackend::CalcSize(const GuiStyle& style, const std::string& text) {
    return GuiTextMetrics::CalcSize(style, text);
}
float RecordingGuiBackend::CalcHeight(const GuiStyle& style, const std::string& text, float width) {
    return GuiTextMetrics::CalcHeight(style, text, width);
}

// There is no default label, so a compiler can warn about a Kind without a case. "?" answers a
// value outside the enumeration.
const char* ToString(RecordingGuiBackend::Kind kind) {
    using K = RecordingGuiBackend::Kind;
    switch (kind) {
        case K::BeginWindow:
            return "BeginWindow";
        case K::EndWindow:
            return "EndWindow";
        case K::BeginArea:
            return "BeginArea";
        case K::EndArea:
            return "EndArea";
        case K::BeginHorizontal:
            return "BeginHorizontal";
        case K::BeginVertical:
            return "BeginVertical";
        case K::EndGroup:
            return "EndGroup";
        case K::BeginScrollView:
            return "BeginScrollView";
        case K::EndScrollView:
            return "EndScrollView";
        case K::Space:
            return "Space";
        case K::FlexibleSpace:
            return "FlexibleSpace";
        case K::Label:
            return "Label";
        case K::Box:
            return "Box";
        case K::Button:
            return "Button";
        case K::Toggle:
            return "Toggle";
        case K::Slider:
            return "Slider";
        case K::TextField:
            return "TextField";
    }
    return "?";
}

}  // namespace platform
