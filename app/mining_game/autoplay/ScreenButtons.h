#pragma once
// The buttons a person would press, found by the action they are bound to in the scene data
// (the method of one of their click calls), and whether one can be clicked now: shown,
// interactable, inside the screen and the topmost thing under its centre.

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "app/mining_game/autoplay/GameSnapshot.h"
#include "platform/core/Ref.h"
#include "platform/math/Vector2.h"
#include "platform/ui/Button.h"

namespace velm::app {

class ScreenButtons {
  public:
    // Frames between two searches for a button that is not in the scene.
    static constexpr std::int64_t SEARCH_INTERVAL_FRAMES = 30;

    // The first clickable button bound to `method`, else a button that cannot be clicked.
    SeenButton See(const std::string& method);

    // Every button (inactive ones too) with a click call of `method`.
    static std::vector<platform::Button*> FindBoundTo(const std::string& method);
    static SeenButton Sight(const platform::Button& button);
    // The button a press at `point` would go to, or null.
    static platform::Button* ButtonAt(const platform::Vector2& point);

  private:
    // Whether a press at `point` would go to `button`.
    static bool PressReaches(const platform::Vector2& point, const platform::Button& button);
    // The first button on `hit` or above it, or null.
    static platform::Button* ButtonOver(platform::SceneObject* hit);
    struct Found {
        std::vector<platform::Ref<platform::Button>> buttons;
        std::int64_t searchedAtFrame = -1;
    };
    std::map<std::string, Found> found_;
};

}  // namespace velm::app
