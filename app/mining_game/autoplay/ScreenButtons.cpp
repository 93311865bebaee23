#include "app/mining_game/autoplay/ScreenButtons.h"

#include <algorithm>

#include "platform/device/Screen.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/Time.h"
#include "platform/scene/World.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiSystem.h"

namespace velm::app {

using platform::Button;

SeenButton ScreenButtons::See(const std::string& method) {
    Found& found = found_[method];
    const bool anyGone = std::any_of(found.buttons.begin(), found.buttons.end(),
                                     [](const platform::Ref<Button>& b) { return !b; });
    const std::int64_t frame = platform::Time::frameCount();
    const bool searchDue =
        found.searchedAtFrame < 0 || frame - found.searchedAtFrame >= SEARCH_INTERVAL_FRAMES;
    if (anyGone || (found.buttons.empty() && searchDue)) {
        found.buttons.clear();
        for (Button* button : FindBoundTo(method))
            found.buttons.emplace_back(button);
        found.searchedAtFrame = frame;
    }
    for (const platform::Ref<Button>& button : found.buttons) {
        if (!button) continue;
        SeenButton seen = Sight(*button);
        if (seen.clickable) return seen;
    }
    return {};
}

std::vector<Button*> ScreenButtons::FindBoundTo(const std::string& method) {
    std::vector<Button*> bound;
    for (Button* button : platform::World::Get().FindObjectsOfType<Button>(true)) {
        const auto& calls = button->onClick().persistentCalls();
        if (std::any_of(calls.begin(), calls.end(),
                        [&](const platform::PersistentCall& call) { return call.method == method; }))
            bound.push_back(button);
    }
    return bound;
}

SeenButton ScreenButtons::Sight(const Button& button) {
    SeenButton seen;
    if (!button.IsInteractable()) return seen;
    // The UI pass of the frame keeps the layout current.
    seen.centre = platform::RectTransform::ScreenRectOf(button.sceneObject()).center();
    const platform::Rect screen(0, 0, static_cast<float>(platform::Screen::width()),
                                static_cast<float>(platform::Screen::height()));
    seen.clickable = screen.Contains(seen.centre) && PressReaches(seen.centre, button);
    return seen;
}

bool ScreenButtons::PressReaches(const platform::Vector2& point, const Button& button) {
    // ButtonAt(point) == &button: only a hit on the button or on what is drawn over it can
    // give the button, so the elements drawn before it are not hit-tested.
    return ButtonOver(platform::UiSystem::RaycastFrom(point, button.sceneObject())) == &button;
}

Button* ScreenButtons::ButtonAt(const platform::Vector2& point) {
    return ButtonOver(platform::UiSystem::Raycast(point));
}

Button* ScreenButtons::ButtonOver(platform::SceneObject* hit) {
    // A press goes to the first button on the hit element or above it, as the UI system does.
    for (platform::SceneObject* o = hit; o != nullptr; o = o->parent())
        if (Button* button = o->GetComponent<Button>(); button != nullptr) return button;
    return nullptr;
}

}  // namespace velm::app
