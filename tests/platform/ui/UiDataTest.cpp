/*
 * Takes UI built as data through the loader and through Instantiate, and checks that the results
 * are laid out, drawn and wired like UI built in code. Load wraps a list of objects into a scene
 * text; the tests then find objects by path, compare their screen rectangles and fire their
 * buttons. ClickTarget notes each call it receives as text, which shows both which instance was
 * called and with what argument. The expected rectangles are for a 1080 x 1920 screen.
 */
#include <gtest/gtest.h>

#include "platform/data/Instantiate.h"
#include "platform/data/SceneFile.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "tests/platform/ui/ClickTarget.h"
#include "tests/platform/ui/UiFixture.h"

namespace velm::test {
namespace {

using platform::Rect;
using platform::SceneFile;
using platform::SceneObject;
using platform::Vector2;

class UiDataTest : public UiFixture {
  protected:
    platform::SceneLoadResult Load(const std::string& objects) {
        // Callers pass the objects separated by commas, without the enclosing brackets.
        return SceneFile::LoadFromText("{\"objects\": [" + objects + "]}", "Hud.json", "Hud");
    }
};

// The reference resolution of 540 x 960 is half the screen, so each length in the file doubles in
// pixels. Coins is 200 x 40 with its top right corner 10 units in from the canvas corner, which
// makes 400 x 80 pixels and a margin of 20. The two sprites use the two accepted forms, a plain
// file name and an object with a file and a colour.
TEST_F(UiDataTest, AHudFromASceneFileIsLaidOutAndWired) {
    // Fields arrive in any order; the anchored position holds whatever comes after it.
    auto result = Load(R"({"name": "HUD", "components": [
          {"type": "Canvas", "fields": {"referenceResolution": [540, 960]}}, {"type": "ClickTarget"}],
        "children": [
          {"name": "Coins", "components": [
            {"type": "RectTransform", "fields": {"anchoredPosition": [-10, -10], "pivot": [1, 1],
                                                 "anchorMin": [1, 1], "anchorMax": [1, 1], "sizeDelta": [200, 40]}},
            {"type": "Text", "fields": {"text": "3000", "fontSize": 30, "alignment": "MiddleRight",
                                        "color": [1, 1, 0]}}]},
          {"name": "Throw", "components": [
            {"type": "RectTransform", "fields": {"anchorMin": [0, 0], "anchorMax": [0, 0], "pivot": [0, 0],
                                                 "sizeDelta": [100, 100], "anchoredPosition": [20, 20]}},
            {"type": "Image", "fields": {"sprite": {"file": "tnt.png", "color": [1, 0, 0]}}},
            {"type": "Button", "fields": {"onClick": [
              {"target": {"ref": "HUD"}, "component": "ClickTarget", "method": "Throw", "argument": 3}]}}]},
          {"name": "Icon", "components": [{"type": "Image", "fields": {"sprite": "ore/gold.png"}}]}]})");
    // Stops the test here on a failed load, because the lookups below dereference what they find.
    ASSERT_TRUE(result.ok()) << result.FirstError();
    // No frame has run since the load, so the layout is brought up to date by hand before
    // rectangles are read.
    platform::Canvas::UpdateLayoutAll();

    SceneObject* coins = platform::World::Get().Find("HUD/Coins");
    ASSERT_NE(nullptr, coins);
    ExpectRect(Rect(1080 - 20 - 400, 1920 - 20 - 80, 400, 80), platform::RectTransform::ScreenRectOf(*coins));
    const auto* text = coins->GetComponent<platform::Text>();
    EXPECT_EQ("3000", text->text());
    EXPECT_EQ(platform::TextAnchor::MiddleRight, text->alignment());

    const auto* icon = platform::World::Get().Find("HUD/Icon")->GetComponent<platform::Image>();
    EXPECT_EQ(platform::Sprite("ore/gold.png"), icon->sprite());
    SceneObject* throwButton = platform::World::Get().Find("HUD/Throw");
    // The file gives three numbers for the colour, so this also holds the left out alpha to that
    // of red.
    EXPECT_EQ(platform::Sprite::Solid(platform::Color::red).color,
              throwButton->GetComponent<platform::Image>()->sprite().color);

    // Throw covers 40..240 pixels both ways after doubling, so (60, 60) is on it. Its click goes
    // by way of the ref to the ClickTarget on HUD, with 3 as the argument.
    PressAndRelease(Vector2(60, 60), Vector2(60, 60));
    auto* target = platform::World::Get().Find("HUD")->GetComponent<ClickTarget>();
    EXPECT_EQ((std::vector<std::string>{"Throw 3"}), target->calls);
}

TEST_F(UiDataTest, MalformedUiDataIsReportedWithItsPath) {
    struct Case {
        const char* fields;
        const char* error;
    };
    // Each path counts from zero through objects, components and list entries, down to the field
    // at fault. In the second case the null target is accepted and the absent method is what gets
    // reported.
    const Case cases[] = {
        {R"({"type": "Image", "fields": {"sprite": 5}})",
         "objects[0].components[0].fields.sprite: expected a sprite: null, a file name or {\"file\": ..., "
         "\"color\": [r, g, b, a]}"},
        {R"({"type": "Button", "fields": {"onClick": [{"target": null}]}})",
         "objects[0].components[0].fields.onClick[0].method: expected a method name"},
        {R"({"type": "Button", "fields": {"onClick": [{"method": "Continue", "argument": [1]}]}})",
         "objects[0].components[0].fields.onClick[0].argument: expected a number, a text, a bool or null"},
        {R"({"type": "RectTransform", "fields": {"anchoredPosition": [1]}})",
         "objects[0].components[0].fields.anchoredPosition: expected a list of 2 numbers"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fields);
        auto result = Load(std::string(R"({"name": "Bad", "components": [)") + c.fields + "]}");
        EXPECT_FALSE(result.ok());
        // Searched for as a part of the message, so other text may stand around the path.
        EXPECT_NE(std::string::npos, result.FirstError().find(c.error)) << result.FirstError();
    }
}

TEST_F(UiDataTest, CopiesAreReanchoredInTheirNewParentAndCallIntoTheCopy) {
    platform::Canvas& canvas = MakeCanvas();
    auto popup = SceneObject::CreateDetached("Popup");
    auto& root = popup->AddComponent<platform::RectTransform>();
    root.anchorMin(Vector2(0, 0));
    root.anchorMax(Vector2(1, 1));
    root.sizeDelta(Vector2(0, 0));  // fills its parent: no size of its own
    auto& popupTarget = popup->AddComponent<ClickTarget>();
    auto closeObject = SceneObject::CreateDetached("Close");
    // Taken before the pointer is moved into the popup, which then owns the object; the reference
    // goes on naming the same object.
    SceneObject& close = *closeObject;
    popup->AdoptChild(std::move(closeObject), 0);
    auto& closeRect = close.AddComponent<platform::RectTransform>();
    closeRect.anchorMin(Vector2(1, 1));
    closeRect.anchorMax(Vector2(1, 1));
    closeRect.pivot(Vector2(1, 1));
    closeRect.sizeDelta(Vector2(50, 50));
    closeRect.anchoredPosition(Vector2(-5, -5));
    // The call points straight at the original's component. Copying has to redirect that pointer
    // to the matching component in the copy, or the copy's button would act on the original.
    close.AddComponent<platform::Button>().onClick().persistentCalls().push_back(
        {&popupTarget, "", "Continue", nullptr});

    SceneObject& copy = platform::Instantiate(*popup, platform::Vector3(540, 960, 0),
                                              platform::Quaternion::identity, &canvas.transform());
    platform::Canvas::UpdateLayoutAll();
    SceneObject& copiedClose = *copy.children()[0];
    // The root stretches over the whole canvas, although a world position was passed in. Close is
    // 50 wide and ends 5 short of the right edge, so it starts at 1080 - 5 - 50; the same holds
    // for its height.
    ExpectRect(Rect(1080 - 55, 1920 - 55, 50, 50), platform::RectTransform::ScreenRectOf(copiedClose));

    copiedClose.GetComponent<platform::Button>()->onClick().Invoke();
    EXPECT_EQ((std::vector<std::string>{"Continue"}), copy.GetComponent<ClickTarget>()->calls);
    EXPECT_TRUE(popupTarget.calls.empty());
}

}  // namespace
}  // namespace velm::test
