/*
 * Carries scripted input through whole frames: a test sets the pointer on input_, inputSystem_
 * reads from it, and ui_ turns it into presses, drags and clicks when Frames runs. A derived SetUp
 * has to call this one first, since canvases and elements are created in the world it prepares.
 */
#pragma once
// A world with scripted input and the UI system in the frame, and helpers to build canvases.

#include <memory>
#include <string>

#include "platform/input/InputSource.h"
#include "platform/math/Rect.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/Transform.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiSystem.h"
#include "tests/support/WorldFixture.h"

namespace velm::test {

class UiFixture : public WorldFixture {
  protected:
    void SetUp() override {
        WorldFixture::SetUp();
        inputSystem_ = std::make_unique<platform::InputSystem>(input_);
        world().AddSystem(*inputSystem_);
        world().AddSystem(ui_);
    }
    // The world was handed references to members of this fixture, so they are taken out before the
    // base class tears down.
    void TearDown() override {
        world().RemoveSystem(ui_);
        world().RemoveSystem(*inputSystem_);
        WorldFixture::TearDown();
    }

    platform::Canvas& MakeCanvas(const std::string& name = "Canvas") {
        return platform::SceneObject::Create(name).AddComponent<platform::Canvas>();
    }

    // Tests fill this by position, so the order of the fields matters: {{0, 0}, {0, 0}, {0, 0},
    // {300, 400}, {100, 100}} is a 300 x 400 box whose lower left corner is at (100, 100) in its
    // parent.
    struct Layout {
        platform::Vector2 anchorMin{0.5f, 0.5f};
        platform::Vector2 anchorMax{0.5f, 0.5f};
        platform::Vector2 pivot{0.5f, 0.5f};
        platform::Vector2 sizeDelta{100.0f, 100.0f};
        platform::Vector2 anchoredPosition{0.0f, 0.0f};
    };

    // A child element of `parent` laid out as given.
    platform::RectTransform& MakeElement(platform::Component& parent, const std::string& name,
                                         const Layout& layout) {
        platform::SceneObject& object = platform::SceneObject::Create(name);
        object.transform().SetParent(&parent.transform(), false);
        auto& rect = object.AddComponent<platform::RectTransform>();
        rect.anchorMin(layout.anchorMin);
        rect.anchorMax(layout.anchorMax);
        rect.pivot(layout.pivot);
        rect.sizeDelta(layout.sizeDelta);
        rect.anchoredPosition(layout.anchoredPosition);
        return rect;
    }

    // A press at `from` in one frame, then a release at `to` in the next.
    void PressAndRelease(const platform::Vector2& from, const platform::Vector2& to) {
        input_.Press(from);
        Frames(1);
        // The move comes before the release so that the release happens at `to`.
        input_.MoveTo(to);
        input_.Release();
        Frames(1);
    }

    // Declared ahead of inputSystem_, which is built on it and is therefore destroyed first.
    platform::ScriptedInput input_;
    std::unique_ptr<platform::InputSystem> inputSystem_;
    platform::UiSystem ui_;
};

inline void ExpectRect(const platform::Rect& expected, const platform::Rect& actual) {
    EXPECT_NEAR(expected.x, actual.x, 1e-3f);
    EXPECT_NEAR(expected.y, actual.y, 1e-3f);
    EXPECT_NEAR(expected.width, actual.width, 1e-3f);
    EXPECT_NEAR(expected.height, actual.height, 1e-3f);
}

}  // namespace velm::test
