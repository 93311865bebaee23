/*
 * Clicks at fixed canvas points on rich text and checks which link the handler reports or opens.
 * SetUp installs a fresh recording opener and makes a canvas, MakeLabel puts a text and a handler
 * on it, and Click sends a press and release through the UI fixture. With a subscriber the link id
 * goes to the callback and the opener stays unused; with none, a web link reaches the opener. The
 * last test checks the opener's URL filter directly, without a scene.
 */
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "framework/ui/HyperlinkHandler.h"
#include "platform/device/UrlOpener.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "tests/platform/ui/UiFixture.h"

namespace velm::test {
namespace {

using platform::Vector2;
using VelmEngine::HyperlinkHandler;

class HyperlinkHandlerTest : public UiFixture {
  protected:
    void SetUp() override {
        UiFixture::SetUp();
        opener_ = std::make_shared<platform::RecordingUrlOpener>();
        platform::UrlOpener::Install(opener_);
        canvas_ = &MakeCanvas();
    }
    // A label at x 100..400, y 100..140, font size 20 (10 px a character), upper left: line y
    // 120..140; "Read " is x 100..150, "the terms" 150..240, " or " 240..280, "FAQ" 280..310.
    HyperlinkHandler& MakeLabel(const std::string& markup) {
        auto& rect = MakeElement(*canvas_, "Label", {{0, 0}, {0, 0}, {0, 0}, {300, 40}, {100, 100}});
        auto& text = rect.sceneObject().AddComponent<platform::Text>();
        text.richText(true);
        text.fontSize(20.0f);
        text.text(markup);
        return rect.sceneObject().AddComponent<HyperlinkHandler>();
    }
    // Press and release share one point, so the gesture is a click and not a drag.
    void Click(const Vector2& at) { PressAndRelease(at, at); }

    std::shared_ptr<platform::RecordingUrlOpener> opener_;
    platform::Canvas* canvas_ = nullptr;
};

// One quoted id that is a web address and one bare id that is not, so a test can tell a reported
// link from an opened one.
constexpr const char* kMarkup =
    "Read <link=\"https://example.org/terms\">the terms</link> or <link=faq>FAQ</link>";

TEST_F(HyperlinkHandlerTest, ASubscriberGetsTheLinkIdAndNothingIsOpened) {
    HyperlinkHandler& handler = MakeLabel(kMarkup);
    std::vector<std::string> links;
    handler._OnHandleLink() += [&links](const std::string& link) { links.push_back(link); };
    Click({200, 130});
    Click({290, 130});
    Click({120, 130});  // plain text: nothing
    EXPECT_EQ(links, (std::vector<std::string>{"https://example.org/terms", "faq"}));
    EXPECT_TRUE(opener_->opened().empty());
}

TEST_F(HyperlinkHandlerTest, WithoutSubscribersOnlyWebLinksAreOpened) {
    MakeLabel(kMarkup);
    Click({200, 130});
    Click({290, 130});  // "faq" is no web link
    Click({350, 130});  // past the text
    EXPECT_EQ(opener_->opened(), (std::vector<std::string>{"https://example.org/terms"}));
    // Three clicks leave one warning in total, so a refused link is not dropped without a trace.
    EXPECT_EQ(log_.Warnings().size(), 1u);
}

TEST_F(HyperlinkHandlerTest, AnObjectWithoutALabelIgnoresClicks) {
    auto& rect = MakeElement(*canvas_, "Panel", {{0, 0}, {0, 0}, {0, 0}, {300, 40}, {100, 100}});
    // The element gets a graphic but no Text, so the handler has no label in which to look up a
    // link.
    rect.sceneObject().AddComponent<platform::Image>();
    auto& handler = rect.sceneObject().AddComponent<HyperlinkHandler>();
    Click({200, 130});
    EXPECT_EQ(handler._pLinkText(), nullptr);
    EXPECT_EQ(handler._pCamera(), nullptr);
    EXPECT_TRUE(opener_->opened().empty());
    EXPECT_TRUE(log_.Errors().empty());
}

TEST(UrlOpenerTest, OpensOnlyHttpAndHttpsLinks) {
    struct Case {
        const char* url;
        bool openable;
    };
    const std::vector<Case> cases = {
        {"https://example.org/a?b=c", true}, {"HTTP://example.org", true},   {"http://", false},
        {"file:///etc/passwd", false},       {"javascript:alert(1)", false}, {"example.org", false},
        {"https://a.org/x y", false},        {"https://a.org/\n--x", false}, {"", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.url);
        EXPECT_EQ(platform::UrlOpener::IsOpenable(c.url), c.openable);
    }
}

}  // namespace
}  // namespace velm::test
