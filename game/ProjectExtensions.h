#pragma once
// Small helpers on value types and lists used around the game. Value types come back as
// modified copies.

#include <cstddef>
#include <optional>
#include <vector>

#include "platform/math/Color.h"
#include "platform/math/Rect.h"
#include "platform/math/Vector2.h"
#include "platform/math/Vector3.h"
#include "platform/random/Random.h"

namespace platform {
class Component;
}

class ProjectExtensions {
  public:
    static constexpr const char* LOG_TAG = "[ProjectExtensions] ";

    static platform::Color SetAlpha(platform::Color targ, float alpha);

    // Removes items from the end while there are more than `count`, then appends empty ones.
    template <class T>
    static std::vector<T>& SetCount(std::vector<T>& targ, int count) {
        const auto wanted = static_cast<std::size_t>(count < 0 ? 0 : count);
        while (targ.size() > wanted)
            targ.pop_back();
        while (targ.size() < wanted)
            targ.emplace_back();
        return targ;
    }

    static platform::Vector3 SetX(platform::Vector3 targ, float x);
    static platform::Vector3 SetY(platform::Vector3 targ, float y);
    static platform::Vector3 SetZ(platform::Vector3 targ, float z);
    static platform::Vector3 ClampY(platform::Vector3 target, float minY);
    static platform::Vector3 XYtoXZ(platform::Vector2 targ);
    static platform::Vector2 XZtoXY(platform::Vector3 targ);

    // None for an empty list; otherwise a random item, removed when `doRemove`.
    template <class T>
    static std::optional<T> GetRandom(std::vector<T>& list, bool doRemove) {
        if (list.empty()) return std::nullopt;
        const int index = platform::Random::Range(0, static_cast<int>(list.size()));
        T item = list[static_cast<std::size_t>(index)];
        if (doRemove) list.erase(list.begin() + index);
        return item;
    }

    // Editor lines of a circle (or an arc from `angleStart` to `angleEnd` degrees, clockwise from
    // the top) around the component's position, facing up.
    static void DrawCircleGizmo(const platform::Component* targ, float radius, int numSegments,
                                float angleStart, float angleEnd);
    // The same around `position`, facing along `normal`; fewer than one segment draws nothing.
    static void DrawCircleGizmo(const platform::Vector3& position, const platform::Vector3& normal,
                                float radius, int numSegments, float angleStart, float angleEnd);

    // Inside the rectangle grown by `padding` on every side (edges excluded).
    static bool Contains(const platform::Rect& targ, const platform::Vector2& point, float padding);
};
