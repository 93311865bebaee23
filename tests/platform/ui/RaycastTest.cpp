#include <gtest/gtest.h>

#include <string>

#include "platform/ui/Image.h"
#include "platform/ui/RectMask2D.h"
#include "tests/platform/ui/UiFixture.h"

namespace velm::test {
namespace {

using platform::SceneObject;
using platform::UiSystem;
using platform::Vector2;

// Back covers the screen; Panel (x, y 100..500) clips Inner (300..500 of its own 200..400 past
// the panel's edge: 400..600 unclipped); Cover (450..550) is drawn after both.
class RaycastTest : public UiFixture {
  protected:
    void SetUp() override {
        UiFixture::SetUp();
        platform::Canvas& canvas = MakeCanvas();
        back_ = &Shown(MakeElement(canvas, "Back", {{0, 0}, {1, 1}, {0, 0}, {0, 0}, {0, 0}}));
        auto& panel = MakeElement(canvas, "Panel", {{0, 0}, {0, 0}, {0, 0}, {400, 400}, {100, 100}});
        panel.sceneObject().AddComponent<platform::RectMask2D>();
        panel_ = &Shown(panel);
        inner_ = &Shown(MakeElement(panel, "Inner", {{0, 0}, {0, 0}, {0, 0}, {200, 200}, {300, 300}}));
        cover_ = &Shown(MakeElement(canvas, "Cover", {{0, 0}, {0, 0}, {0, 0}, {100, 100}, {450, 450}}));
        platform::Canvas::UpdateLayoutAll();
    }
    static SceneObject& Shown(platform::RectTransform& rect) {
        rect.sceneObject().AddComponent<platform::Image>();
        return rect.sceneObject();
    }
    static std::string Name(const SceneObject* object) { return object != nullptr ? object->name() : "none"; }

    SceneObject* back_ = nullptr;
    SceneObject* panel_ = nullptr;
    SceneObject* inner_ = nullptr;
    SceneObject* cover_ = nullptr;
};

// The hit from an element on is the full hit when that is the element or drawn over it, and
// nothing when the full hit is drawn before it.
TEST_F(RaycastTest, AHitFromAnElementOnIsTheFullHitWhenDrawnOverIt) {
    struct Case {
        Vector2 point;
        const SceneObject* from;
        const char* hit;
        const char* hitFrom;
    };
    const Case cases[] = {
        {{150, 150}, inner_, "Panel", "none"},   // the hit is before Inner
        {{420, 420}, inner_, "Inner", "Inner"},  // inside the panel's clip
        {{470, 470}, inner_, "Cover", "Cover"},  // drawn over Inner
        {{580, 580}, inner_, "Back", "none"},    // Inner is clipped there
        {{150, 150}, back_, "Panel", "Panel"},   // drawn after Back
        {{700, 700}, panel_, "Back", "none"},    // only Back is there
        {{470, 470}, cover_, "Cover", "Cover"},  // the last element drawn
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(Name(c.from) + " at " + std::to_string(c.point.x));
        EXPECT_EQ(c.hit, Name(UiSystem::Raycast(c.point)));
        EXPECT_EQ(c.hitFrom, Name(UiSystem::RaycastFrom(c.point, *c.from)));
    }
}

TEST_F(RaycastTest, NothingIsHitFromAnElementThatIsNotDrawn) {
    panel_->SetActive(false);
    EXPECT_EQ("Back", Name(UiSystem::Raycast(Vector2(420, 420))));
    EXPECT_EQ("none", Name(UiSystem::RaycastFrom(Vector2(420, 420), *inner_)));
    EXPECT_EQ("none", Name(UiSystem::RaycastFrom(Vector2(470, 470), *inner_)));  // not even Cover

    SceneObject& loose = SceneObject::Create("Loose");
    EXPECT_EQ("none", Name(UiSystem::RaycastFrom(Vector2(150, 150), loose)));
}

}  // namespace
}  // namespace velm::test
