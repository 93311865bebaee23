/*
 * Runs the immediate-mode Gui through its ImGui back end without a window, and checks where
 * controls land, how they answer the pointer and how text is measured. A test that draws stores
 * its controls in draw_; Frame sets the mouse state and opens an ImGui frame, and Gui::RunPass
 * reaches draw_ through the onGui event. Results come back in the test's captured variables.
 * Measuring needs no frame, so the font tests call Gui directly.
 */
#include <cfloat>
#include <filesystem>
#include <functional>

#include <gtest/gtest.h>
#include <imgui.h>

#include "platform/gui/Gui.h"
#include "platform/render/ImGuiGuiBackend.h"
#include "platform/render/Renderer.h"
#include "tests/support/WorldFixture.h"

namespace velm::test {
namespace {

using platform::Gui;
using platform::GuiLayout;
using platform::Rect;
using platform::Vector2;

// ImGui frames without any window: the back end draws and takes input through ImGui's core alone.
class ImGuiGuiBackendTest : public WorldFixture {
  protected:
    void SetUp() override {
        WorldFixture::SetUp();
        context_ = ImGui::CreateContext();
        ImGuiIO& io = ImGui::GetIO();
        io.IniFilename = nullptr;
        ImFontConfig config;
        config.SizePixels = 16;
        font_ = io.Fonts->AddFontDefault(&config);
        // NewFrame expects a built font atlas, and no renderer is present to build one.
        io.Fonts->Build();
        io.DisplaySize = ImVec2(800, 600);
        io.DeltaTime = 1.0f / 60.0f;
        backend_ = std::make_unique<platform::ImGuiGuiBackend>(*font_);
        Gui::SetBackend(backend_.get());
        Gui::onGui() += platform::Delegate<void()>([this] {
            if (draw_) draw_();
        });
    }
    void TearDown() override {
        // The back end goes first, while the context that owns its font still exists.
        backend_.reset();
        ImGui::DestroyContext(context_);
        WorldFixture::TearDown();
    }
    // One frame with the pointer at `mouse`, pressed or not.
    void Frame(const ImVec2& mouse, bool pressed) {
        ImGuiIO& io = ImGui::GetIO();
        io.MousePos = mouse;
        io.MouseDown[0] = pressed;
        ImGui::NewFrame();
        Gui::RunPass();
        ImGui::Render();
    }
    // Hover, press and release at `at`; true when the last frame's draw saw `clicked` set.
    void Click(const ImVec2& at) {
        // ImGui finds clicks from the change of MouseDown between two frames, so hover, press and
        // release each take a frame of their own.
        Frame(at, false);
        Frame(at, true);
        Frame(at, false);
    }
    ImGuiContext* context_ = nullptr;
    ImFont* font_ = nullptr;
    std::unique_ptr<platform::ImGuiGuiBackend> backend_;
    // The lambdas put here capture the test body's locals by reference, so no frame may run once
    // that body has returned.
    std::function<void()> draw_;
};

TEST_F(ImGuiGuiBackendTest, APlacedButtonInAWindowClicksOnReleaseOverItsRectangle) {
    int clicks = 0, framesSeen = 0;
    ImVec2 min, max;
    draw_ = [&] {
        ++framesSeen;
        Gui::BeginWindow("Tools", Rect(100, 50, 300, 200));
        if (Gui::Button(Rect(10, 30, 80, 20), "Reset")) ++clicks;
        min = ImGui::GetItemRectMin();
        max = ImGui::GetItemRectMax();
        Gui::EndWindow();
    };
    Frame(ImVec2(0, 0), false);
    EXPECT_FLOAT_EQ(min.x, 110);  // relative to the window's top-left
    EXPECT_FLOAT_EQ(min.y, 80);
    EXPECT_FLOAT_EQ(max.x, 190);
    EXPECT_FLOAT_EQ(max.y, 100);
    Frame(ImVec2(150, 90), false);
    Frame(ImVec2(150, 90), true);
    EXPECT_EQ(clicks, 0);  // not on the press
    Frame(ImVec2(150, 90), false);
    EXPECT_EQ(clicks, 1);
    Click(ImVec2(300, 90));  // beside it
    EXPECT_EQ(clicks, 1);
    // One frame for the layout, then hover, press and release twice: 1 + 3 + 3, so a pass runs
    // draw_ once per frame.
    EXPECT_EQ(framesSeen, 7);
}

TEST_F(ImGuiGuiBackendTest, HorizontalGroupsPutControlsSideBySide) {
    ImVec2 first, second, below;
    draw_ = [&] {
        Gui::BeginArea(Rect(20, 40, 400, 300));
        GuiLayout::BeginHorizontal();
        GuiLayout::Button("One");
        first = ImGui::GetItemRectMin();
        GuiLayout::Button("Two");
        second = ImGui::GetItemRectMin();
        GuiLayout::EndHorizontal();
        GuiLayout::Label("Under");
        below = ImGui::GetItemRectMin();
        Gui::EndArea();
    };
    Frame(ImVec2(0, 0), false);
    EXPECT_FLOAT_EQ(first.x, 20);  // the area's top-left
    EXPECT_FLOAT_EQ(first.y, 40);
    EXPECT_GT(second.x, first.x);
    EXPECT_FLOAT_EQ(second.y, first.y);
    EXPECT_FLOAT_EQ(below.x, 20);
    EXPECT_GT(below.y, first.y);
}

TEST_F(ImGuiGuiBackendTest, TogglesFlipAndDisabledControlsIgnoreInput) {
    bool on = false;
    bool enabled = true;
    std::string text = "ab";
    draw_ = [&] {
        Gui::enabled(enabled);
        // The result is fed back as the next frame's input, so the value must flip in just one
        // frame of a Click: a second flip would undo it.
        on = Gui::Toggle(Rect(10, 10, 100, 20), on, "Sound");
        text = Gui::TextField(Rect(10, 100, 200, 20), text);
    };
    Click(ImVec2(18, 18));
    EXPECT_TRUE(on);
    enabled = false;
    Click(ImVec2(18, 18));
    EXPECT_TRUE(on);

    enabled = true;
    // x = 50 is 40 pixels into the field, past its two letters, which leaves the caret at the end,
    // so the 'c' is appended.
    Click(ImVec2(50, 108));  // focus the field
    ImGui::GetIO().AddInputCharacter('c');
    Frame(ImVec2(50, 108), false);
    EXPECT_EQ(text, "abc");
}

TEST_F(ImGuiGuiBackendTest, TextIsMeasuredWithTheFontAtTheStyleSize) {
    platform::GuiStyle style;
    const Vector2 own = Gui::CalcSize(style, "Gold");  // works outside a pass too
    const ImVec2 expected = font_->CalcTextSizeA(16, FLT_MAX, 0, "Gold");
    EXPECT_FLOAT_EQ(own.x, expected.x);
    EXPECT_FLOAT_EQ(own.y, expected.y);
    style.fontSize = 32;
    EXPECT_FLOAT_EQ(Gui::CalcSize(style, "Gold").x, 2 * expected.x);
    EXPECT_FLOAT_EQ(Gui::CalcSize(style, "a\nb").y, 2 * 32);
    style.wordWrap = true;
    const float oneLine = Gui::CalcHeight(style, "word word word", 10000);
    // At size 32 this limit, twice the width of "Gold" at 16, fits about one four-letter word, so
    // the three words wrap.
    EXPECT_GT(Gui::CalcHeight(style, "word word word", 2 * expected.x), oneLine);
}

TEST_F(ImGuiGuiBackendTest, StylesAskingForAMonospaceFaceGetTheMonospaceFont) {
    platform::GuiStyle mono;
    mono.font = "Droid Sans Mono";
    mono.fontSize = 16;
    platform::GuiStyle plain = mono;
    plain.font.clear();
    // Without a monospace font every style uses the one font.
    EXPECT_EQ(Gui::CalcSize(mono, "iiii").x, Gui::CalcSize(plain, "iiii").x);
    if (!std::filesystem::is_regular_file(platform::Renderer::MONO_FONT_FILE))
        GTEST_SKIP() << "no DejaVu Sans Mono";
    // The atlas may grow here because no frame is open; it has to be built again before the new
    // font has glyph widths to measure.
    ImFont* monoFont = ImGui::GetIO().Fonts->AddFontFromFileTTF(platform::Renderer::MONO_FONT_FILE, 16);
    ImGui::GetIO().Fonts->Build();
    backend_->SetMonospaceFont(monoFont);
    EXPECT_EQ(Gui::CalcSize(mono, "iiii").x, Gui::CalcSize(mono, "MMMM").x);
    // The fixture's own font is another face (ImGui's), which the plain style keeps.
    EXPECT_NE(Gui::CalcSize(plain, "MMMM").x, Gui::CalcSize(mono, "MMMM").x);
}

TEST_F(ImGuiGuiBackendTest, AScrollViewTakesTheCallersOffsetAndReportsIt) {
    Vector2 scroll(0, 120);
    Vector2 reported;
    ImVec2 content;
    draw_ = [&] {
        // The returned offset goes to a separate variable, so scroll changes only where the test
        // sets it; 120 and 300 both lie under the limit of 1000 - 100 = 900.
        reported = Gui::BeginScrollView(Rect(0, 0, 200, 100), scroll, Rect(0, 0, 180, 1000));
        Gui::Label(Rect(0, 200, 100, 20), "Row");
        content = ImGui::GetCursorScreenPos();
        Gui::EndScrollView();
    };
    Frame(ImVec2(0, 0), false);
    // ImGui limits a window's scroll by the content size it knows from the previous frame, so the
    // values are checked after a second one.
    Frame(ImVec2(0, 0), false);
    EXPECT_EQ(reported, Vector2(0, 120));
    EXPECT_FLOAT_EQ(content.y, -120);  // the content's origin, scrolled up by 120
    scroll = Vector2(0, 300);
    Frame(ImVec2(0, 0), false);
    Frame(ImVec2(0, 0), false);
    EXPECT_EQ(reported, Vector2(0, 300));
}

}  // namespace
}  // namespace velm::test
