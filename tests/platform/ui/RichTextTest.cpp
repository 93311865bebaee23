/*
 * Checks that link markup is taken out of a text, that a point in a rectangle is matched to the
 * link drawn there, and that pointer clicks reach a component. Parse yields the visible text and
 * its links; FindLinkAt lays that text out in a rect, with y going up, and returns the index of
 * the link it hits or -1. Widths come from a shared TextMeasure, so a test that installs its own
 * has to take it out again. ClickRecorder stores the positions it is given for the click test to
 * read.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/ui/Image.h"
#include "platform/ui/PointerClickHandler.h"
#include "platform/ui/RichText.h"
#include "tests/platform/ui/UiFixture.h"

namespace velm::test {
namespace {

using platform::RichText;
using platform::TextAnchor;
using platform::Vector2;

TEST(RichTextTest, ParsesLinkMarkup) {
    struct Case {
        const char* markup;
        std::string visible;
        std::vector<std::string> ids;
        std::vector<std::string> texts;
    };
    // An id may stand in double quotes, single quotes or none. A link left open runs to the end of
    // the text, while an opening without '=' and a closing tag without an opening stay visible as
    // typed.
    const std::vector<Case> cases = {
        {"plain", "plain", {}, {}},
        {"Read <link=\"https://a.org\">the terms</link>.",
         "Read the terms.",
         {"https://a.org"},
         {"the terms"}},
        {"<link=faq>FAQ</link> and <link='x'>X</link>", "FAQ and X", {"faq", "x"}, {"FAQ", "X"}},
        {"unclosed <link=id>runs on", "unclosed runs on", {"id"}, {"runs on"}},
        {"a < b and <link no tag", "a < b and <link no tag", {}, {}},
        {"stray </link> close", "stray </link> close", {}, {}},
        {"<link=\"é\">Café</link>", "Café", {"é"}, {"Café"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.markup);
        RichText parsed = RichText::Parse(c.markup);
        EXPECT_EQ(parsed.visible, c.visible);
        // Asserted before the loop so that links[i] stays in range.
        ASSERT_EQ(parsed.links.size(), c.ids.size());
        for (size_t i = 0; i < c.ids.size(); ++i) {
            EXPECT_EQ(parsed.links[i].linkId, c.ids[i]);
            EXPECT_EQ(parsed.links[i].linkText, c.texts[i]);
        }
    }
}

TEST(RichTextTest, FindsTheLinkUnderAPoint) {
    // Font size 20: each code point 10 px wide, each line 20 px high. Rect x 100..400, y 100..160.
    // Upper left: line 1 "Read the terms" spans y 140..160 with the link at x 150..240; line 2
    // "or FAQ" spans y 120..140 with the link at x 130..160. Centred in the middle, line 1 (140 px
    // wide) starts at x 180 and the block of 40 px sits at y 110..150.
    const RichText text = RichText::Parse("Read <link=terms>the terms</link>\nor <link=faq>FAQ</link>");
    const platform::Rect rect(100, 100, 300, 60);
    struct Case {
        const char* what;
        TextAnchor anchor;
        Vector2 point;
        int link;
    };
    const std::vector<Case> cases = {
        {"on the first link", TextAnchor::UpperLeft, {200, 150}, 0},
        {"before it", TextAnchor::UpperLeft, {140, 150}, -1},
        {"on the second line's link", TextAnchor::UpperLeft, {145, 130}, 1},
        {"under the text", TextAnchor::UpperLeft, {200, 110}, -1},
        {"first link, centred", TextAnchor::MiddleCenter, {235, 145}, 0},
        {"left of it, centred", TextAnchor::MiddleCenter, {225, 145}, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(platform::FindLinkAt(text, rect, 20.0f, c.anchor, c.point), c.link);
    }
    EXPECT_EQ(
        platform::FindLinkAt(RichText::Parse("no links"), rect, 20.0f, TextAnchor::UpperLeft, {110, 150}),
        -1);
}

TEST(RichTextTest, AnInstalledMeasureDecidesTheWidths) {
    // Two pixels per byte put "cd" at x 4..8, so x 5 hits the link.
    platform::TextMeasure::Install(
        [](std::string_view utf8, float) { return static_cast<float>(utf8.size()) * 2.0f; });
    const RichText text = RichText::Parse("ab<link=x>cd</link>");
    EXPECT_EQ(platform::FindLinkAt(text, {0, 0, 100, 20}, 20.0f, TextAnchor::UpperLeft, {5, 10}), 0);
    // Null brings back the built-in 10 px per character at this size: the link moves to x 20..40
    // and x 5 misses it. Left installed, the test's measure would also decide the widths in later
    // tests of the same process.
    platform::TextMeasure::Install(nullptr);
    EXPECT_EQ(platform::FindLinkAt(text, {0, 0, 100, 20}, 20.0f, TextAnchor::UpperLeft, {5, 10}), -1);
}

class ClickRecorder : public platform::Component, public platform::IPointerClickHandler {
    VELM_OBJECT(ClickRecorder, platform::Component)

  public:
    std::vector<Vector2> clicks;
    void OnPointerClick(const platform::PointerEventData& eventData) override {
        clicks.push_back(eventData.position);
    }
};
void ClickRecorder::Reflect(platform::TypeBuilder<ClickRecorder>&) {}
VELM_DEFINE_TYPE(ClickRecorder, "ClickRecorder")

class PointerClickTest : public UiFixture {};

TEST_F(PointerClickTest, ClicksReachAnyComponentThatAsksForThem) {
    platform::Canvas& canvas = MakeCanvas();
    // x 100..300, y 100..180; the handler sits on the panel, the hit graphic on its child.
    auto& panel = MakeElement(canvas, "Panel", {{0, 0}, {0, 0}, {0, 0}, {200, 80}, {100, 100}});
    auto& recorder = panel.sceneObject().AddComponent<ClickRecorder>();
    auto& child = MakeElement(panel, "Label", {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}});
    child.sceneObject().AddComponent<platform::Image>();

    // Both points lie on the child's image, which fills the panel. The recorder on the parent
    // still gets the click, and the position it stores is that of the release.
    PressAndRelease({150, 120}, {160, 130});
    PressAndRelease({150, 120}, {400, 130});  // released elsewhere: no click
    ASSERT_EQ(recorder.clicks.size(), 1u);
    EXPECT_EQ(recorder.clicks[0], Vector2(160, 130));

    recorder.enabled(false);
    PressAndRelease({150, 120}, {150, 120});
    EXPECT_EQ(recorder.clicks.size(), 1u);
}

}  // namespace
}  // namespace velm::test
