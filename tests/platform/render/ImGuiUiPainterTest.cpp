/*
 * Checks the UI painter by reading the vertices, colours and clip stack it leaves in an ImGui draw
 * list, so nothing is rasterised. SetUp opens a frame and takes its background list, and the frame
 * stays open through the test body until TearDown ends it. A test notes the vertex count before
 * painting, so that Bounds or a direct read sees only what was added. Rectangles go in with y up
 * from the bottom and are read back with y down.
 */
#include <algorithm>
#include <cfloat>

#include <gtest/gtest.h>
#include <imgui.h>

#include "platform/render/ImGuiUiPainter.h"

namespace velm::test {
namespace {

using platform::Color;
using platform::ImGuiUiPainter;
using platform::Rect;
using platform::TextAnchor;

constexpr float kScreenHeight = 300.0f;

// An ImGui frame without any back end: draw lists can be filled and read without a window.
class ImGuiUiPainterTest : public ::testing::Test {
  protected:
    void SetUp() override {
        context_ = ImGui::CreateContext();
        ImGuiIO& io = ImGui::GetIO();
        io.IniFilename = nullptr;
        font_ = io.Fonts->AddFontDefault();
        unsigned char* pixels = nullptr;
        int w = 0, h = 0;
        // The pixels are not used: the call is made because it builds the font atlas, which
        // NewFrame needs.
        io.Fonts->GetTexDataAsRGBA32(&pixels, &w, &h);
        io.DisplaySize = ImVec2(400, kScreenHeight);
        io.DeltaTime = 1.0f / 60.0f;
        ImGui::NewFrame();
        list_ = ImGui::GetBackgroundDrawList();
    }
    void TearDown() override {
        ImGui::EndFrame();
        ImGui::DestroyContext(context_);
    }
    // The bounds of the vertices added since `first`.
    ImVec4 Bounds(int first) const {
        // Starts inverted so that the first vertex sets all four sides; x and y hold the minimum,
        // z and w the maximum. With no new vertices it stays inverted.
        ImVec4 b(FLT_MAX, FLT_MAX, -FLT_MAX, -FLT_MAX);
        for (int i = first; i < list_->VtxBuffer.Size; ++i) {
            const ImVec2 p = list_->VtxBuffer[i].pos;
            b = ImVec4(std::min(b.x, p.x), std::min(b.y, p.y), std::max(b.z, p.x), std::max(b.w, p.y));
        }
        return b;
    }
    ImGuiContext* context_ = nullptr;
    ImFont* font_ = nullptr;
    ImDrawList* list_ = nullptr;
};

TEST_F(ImGuiUiPainterTest, RectanglesWithYUpLandTopDownInImGui) {
    ImGuiUiPainter painter(*list_, kScreenHeight, *font_, nullptr);
    const int first = list_->VtxBuffer.Size;
    painter.FillRect(Rect(10, 20, 100, 50), Color(1, 0, 0, 1));
    const ImVec4 b = Bounds(first);
    EXPECT_FLOAT_EQ(b.x, 10);
    EXPECT_FLOAT_EQ(b.z, 110);
    EXPECT_FLOAT_EQ(b.y, kScreenHeight - 70);  // the top edge, y 70 from the bottom
    EXPECT_FLOAT_EQ(b.w, kScreenHeight - 20);
    EXPECT_EQ(list_->VtxBuffer[first].col, IM_COL32(255, 0, 0, 255));
}

TEST_F(ImGuiUiPainterTest, TextIsPlacedInsideItsRectangleByTheAnchor) {
    ImGuiUiPainter painter(*list_, kScreenHeight, *font_, nullptr);
    const Rect rect(10, 20, 200, 100);  // ImGui rows 180..280
    const float size = 20;
    const float width = font_->CalcTextSizeA(size, FLT_MAX, 0, "Gold").x;
    struct Case {
        TextAnchor anchor;
        float left, top;
    };
    const Case cases[] = {{TextAnchor::LowerLeft, 10, 260},
                          {TextAnchor::UpperRight, 210 - width, 180},
                          {TextAnchor::MiddleCenter, 110 - width / 2, 220}};
    for (const Case& c : cases) {
        const int first = list_->VtxBuffer.Size;
        painter.DrawText(rect, "Gold", size, Color::white, c.anchor);
        const ImVec4 b = Bounds(first);
        // Without this, drawing no text would pass: the inverted bounds of an empty range satisfy
        // all four comparisons below.
        ASSERT_GT(list_->VtxBuffer.Size, first) << platform::ToString(c.anchor);
        // Glyph quads lie within the line box that starts there.
        EXPECT_GE(b.x, c.left - 0.5f) << platform::ToString(c.anchor);
        EXPECT_LE(b.z, c.left + width + 0.5f) << platform::ToString(c.anchor);
        EXPECT_GE(b.y, c.top - 0.5f) << platform::ToString(c.anchor);
        EXPECT_LE(b.w, c.top + size + 0.5f) << platform::ToString(c.anchor);
    }
    // Nothing to draw: no vertices, no failure.
    const int before = list_->VtxBuffer.Size;
    painter.DrawText(rect, "", size, Color::white, TextAnchor::UpperLeft);
    painter.DrawText(rect, "x", 0.0f, Color::white, TextAnchor::UpperLeft);
    // FLT_MAX * 2 overflows to infinity, so this width is not finite.
    painter.FillRect(Rect(0, 0, FLT_MAX * 2, 1), Color::white);
    EXPECT_EQ(list_->VtxBuffer.Size, before);
}

TEST_F(ImGuiUiPainterTest, ASpriteWithoutItsImageIsItsColourTimesTheTint) {
    ImGuiUiPainter painter(*list_, kScreenHeight, *font_, nullptr);
    int first = list_->VtxBuffer.Size;
    platform::Sprite sprite("ore/gold.png");
    sprite.color = Color(1, 0.5f, 0, 1);
    painter.DrawSprite(Rect(0, 0, 10, 10), sprite, Color(1, 1, 1, 0.5f));
    ASSERT_GT(list_->VtxBuffer.Size, first);
    // Channel by channel, (1, 0.5, 0, 1) times (1, 1, 1, 0.5) gives (1, 0.5, 0, 0.5), packed by
    // ImGui's own conversion for an exact comparison.
    EXPECT_EQ(list_->VtxBuffer[first].col, ImGui::ColorConvertFloat4ToU32(ImVec4(1, 0.5f, 0, 0.5f)));
    first = list_->VtxBuffer.Size;
    painter.DrawSprite(Rect(0, 0, 10, 10), platform::Sprite(), Color::white);  // none: nothing
    EXPECT_EQ(list_->VtxBuffer.Size, first);
}

TEST_F(ImGuiUiPainterTest, ClipRectanglesLeftOpenAreClosedWithThePainter) {
    // ImGui keeps a clip of its own on this list, so the counts are relative to the starting
    // depth.
    const int depth = list_->_ClipRectStack.Size;
    {
        ImGuiUiPainter painter(*list_, kScreenHeight, *font_, nullptr);
        painter.PushClipRect(Rect(0, 0, 50, 50));
        painter.PushClipRect(Rect(10, 10, 50, 50));
        EXPECT_EQ(list_->_ClipRectStack.Size, depth + 2);
        painter.PopClipRect();
        painter.PopClipRect();
        painter.PopClipRect();  // one too many: ImGui's own clip stays
        EXPECT_EQ(list_->_ClipRectStack.Size, depth);
        // Left open on purpose: the end of the block destroys the painter, which has to pop it
        // before the depth is compared.
        painter.PushClipRect(Rect(0, 0, 5, 5));
    }
    EXPECT_EQ(list_->_ClipRectStack.Size, depth);
}

}  // namespace
}  // namespace velm::test
