#pragma once
// A GUI back end for headless tests: it keeps every call of the last pass (with the drawing state
// and, for placed calls, the rectangle on the screen) and answers input from a script that the
// test sets before the pass ("the button Refresh Info is clicked this frame"). Script entries
// apply to the next pass only; those no call matched are listed in unmatched() afterwards.
// Text is measured with GuiTextMetrics.
//
// It installs itself as the GUI's back end while it lives.

#include <optional>
#include <string>
#include <vector>

#include "platform/gui/GuiBackend.h"

namespace platform {

class RecordingGuiBackend final : public GuiBackend {
  public:
    enum class Kind {
        BeginWindow,
        EndWindow,
        BeginArea,
        EndArea,
        BeginHorizontal,
        BeginVertical,
        EndGroup,
        BeginScrollView,
        EndScrollView,
        Space,
        FlexibleSpace,
        Label,
        Box,
        Button,
        Toggle,
        Slider,
        TextField,
    };

    struct Call {
        Kind kind = Kind::Label;
        std::string text;  // caption, label, title or field text
        // Placed calls: the rectangle given, and where it lies on the screen (inside the areas,
        // windows and scroll views around it). Laid-out calls have neither.
        std::optional<Rect> rect;
        std::optional<Rect> screenRect;
        GuiOptions options;
        GuiStyle style;
        bool enabled = true;
        Color color;
        Color backgroundColor;
        Color contentColor;
        bool toggleValue = false;
        float value = 0.0f, min = 0.0f, max = 0.0f;  // sliders; Space's pixels in value
        Vector2 scroll;                              // scroll views: the offset given
        std::optional<Rect> viewRect;
        bool answered = false;  // the script changed what the call returned
    };

    RecordingGuiBackend();
    ~RecordingGuiBackend() override;

    // Script for the next pass.
    // The first enabled button with this caption reports a click.
    void ClickButton(const std::string& text);
    // The first enabled placed button whose screen rectangle (inside its scroll views) holds the point.
    void ClickAt(const Vector2& screenPoint);
    void SetToggle(const std::string& text, bool value);
    // The index-th slider, text field or scroll view of the pass (from 0, in call order).
    void SetSlider(int index, float value);
    void SetTextField(int index, const std::string& text);
    void SetScroll(int index, const Vector2& scroll);

    // The last pass.
    const std::vector<Call>& calls() const { return calls_; }
    std::vector<const Call*> CallsOf(Kind kind) const;
    // Texts of the labels (or buttons, or boxes) of the last pass, in order.
    std::vector<std::string> Texts(Kind kind) const;
    // Script entries of the last pass that no call matched, described ("click \"Refresh\"").
    const std::vector<std::string>& unmatched() const { return unmatched_; }
    int passes() const { return passes_; }

    void BeginPass() override;
    void EndPass() override;
    void SetEnabled(bool enabled) override { enabled_ = enabled; }
    void SetColor(const Color& color) override { color_ = color; }
    void SetBackgroundColor(const Color& color) override { backgroundColor_ = color; }
    void SetContentColor(const Color& color) override { contentColor_ = color; }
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
    void FlexibleSpace() override;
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
    struct Frame {
        Vector2 origin;            // screen position of the container's (0, 0)
        std::optional<Rect> clip;  // screen area its content is visible in
    };
    struct Script {
        enum class What { ClickText, ClickAt, Toggle, Slider, TextField, Scroll } what;
        std::string text;
        Vector2 point;
        int index = -1;
        bool boolValue = false;
        float value = 0.0f;
        bool used = false;
    };

    Call& Record(Kind kind, const GuiPlace* place, std::string text);
    Script* Take(Script::What what, const std::string& text, int index);
    void PushFrame(const Rect& rect, const Vector2& scroll, bool clips);
    void PopFrame();

    std::vector<Call> calls_;
    std::vector<Script> next_;     // set for the coming pass
    std::vector<Script> current_;  // in use by the running pass
    std::vector<std::string> unmatched_;
    std::vector<Frame> frames_;
    int sliders_ = 0, textFields_ = 0, scrollViews_ = 0;
    int passes_ = 0;
    bool enabled_ = true;
    Color color_ = Color::white;
    Color backgroundColor_ = Color::white;
    Color contentColor_ = Color::white;
};

const char* ToString(RecordingGuiBackend::Kind kind);

}  // namespace platform
