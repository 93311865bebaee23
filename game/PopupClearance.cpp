#include "game/PopupClearance.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "game/Currency.h"
#include "game/Rocks.h"
#include "platform/device/Screen.h"
#include "platform/math/Vector3.h"
#include "platform/scene/SceneObject.h"

void PopupClearance::Reflect(platform::TypeBuilder<PopupClearance>& type) {
    type.Field("_canvas", &PopupClearance::_canvas)
        .Field("_keepClear", &PopupClearance::_keepClear)
        .Field("_margin", &PopupClearance::_margin);
}

VELM_DEFINE_TYPE(PopupClearance, "PopupClearance")

namespace {

using platform::Rect;
using platform::Vector2;

Rect Grown(const Rect& r, float by) {
    return Rect::MinMaxRect(r.xMin() - by, r.yMin() - by, r.xMax() + by, r.yMax() + by);
}

Rect Union(const Rect& a, const Rect& b) {
    return Rect::MinMaxRect(std::min(a.xMin(), b.xMin()), std::min(a.yMin(), b.yMin()),
                            std::max(a.xMax(), b.xMax()), std::max(a.yMax(), b.yMax()));
}

bool Inside(const Rect& r, const Rect& screen) {
    return r.xMin() >= screen.xMin() && r.xMax() <= screen.xMax() && r.yMin() >= screen.yMin() &&
           r.yMax() <= screen.yMax();
}

// Touching rectangles as blocks: merged until no two of them touch.
std::vector<Rect> Blocks(std::vector<Rect> rects, float margin) {
    for (bool merged = true; merged;) {
        merged = false;
        for (std::size_t i = 0; i < rects.size() && !merged; ++i)
            for (std::size_t j = i + 1; j < rects.size() && !merged; ++j)
                if (Grown(rects[i], margin).Overlaps(Grown(rects[j], margin))) {
                    rects[i] = Union(rects[i], rects[j]);
                    rects.erase(rects.begin() + static_cast<std::ptrdiff_t>(j));
                    merged = true;
                }
    }
    return rects;
}

// OffsetClearOf with the counters already merged into blocks.
Vector2 OffsetClearOfBlocks(const Rect& popup, const std::vector<Rect>& blocks, const Rect& screen,
                            float margin) {
    Vector2 offset{0, 0};
    // A way out of one block may lead into another: a few rounds settle it.
    for (int round = 0; round < 4; ++round) {
        bool moved = false;
        for (const Rect& block : blocks) {
            const Rect at{popup.x + offset.x, popup.y + offset.y, popup.width, popup.height};
            const Rect keep = Grown(block, margin);
            if (!at.Overlaps(keep)) continue;
            // Sideways first: popups rise, and one pushed down from under a counter would wait
            // there for the next; up or down only where no sideways way stays on the screen.
            const Vector2 ways[] = {{keep.xMax() - at.xMin(), 0},
                                    {keep.xMin() - at.xMax(), 0},
                                    {0, keep.yMin() - at.yMax()},
                                    {0, keep.yMax() - at.yMin()}};
            const Vector2* best = nullptr;
            int bestRank = 0;
            for (int i = 0; i < 4; ++i) {
                const Vector2& way = ways[i];
                const bool inside = Inside({at.x + way.x, at.y + way.y, at.width, at.height}, screen);
                // Ranks: 0 sideways on screen, 1 up or down on screen, 2 off the screen.
                const int rank = !inside ? 2 : i < 2 ? 0 : 1;
                if (best == nullptr || rank < bestRank ||
                    (rank == bestRank && way.magnitude() < best->magnitude())) {
                    best = &way;
                    bestRank = rank;
                }
            }
            offset = offset + *best;
            moved = true;
        }
        if (!moved) break;
    }
    return offset;
}

bool IsPopup(const platform::SceneObject& object) {
    for (const auto& component : object.components())
        if (component->IsAlive() && (platform::ComponentAs<CoinPopup>(component.get()) != nullptr ||
                                     platform::ComponentAs<RockCollectedPopup>(component.get()) != nullptr))
            return true;
    return false;
}

}  // namespace

Vector2 OffsetClearOf(const Rect& popup, const std::vector<Rect>& keepClear, const Rect& screen,
                      float margin) {
    return OffsetClearOfBlocks(popup, Blocks(keepClear, margin), screen, margin);
}

void PopupClearance::OnLateUpdate() {
    platform::Canvas* canvas = _canvas.get();
    if (canvas == nullptr) return;
    // The counters are measured only once a popup is shown: most frames have none. Their
    // blocks are the same for every popup of the frame.
    std::vector<Rect> keepClear;
    std::vector<Rect> blocks;
    bool measured = false;
    Rect screen;
    float margin = 0;
    for (const auto& child : canvas->sceneObject().children()) {
        platform::SceneObject& popup = *child;
        if (!popup.activeInHierarchy() || !IsPopup(popup)) continue;
        if (!measured) {
            measured = true;
            for (const auto& counter : _keepClear)
                if (const platform::RectTransform* rect = counter.get();
                    rect != nullptr && rect->sceneObject().activeInHierarchy())
                    keepClear.push_back(rect->screenRect());
            screen = Rect{0, 0, static_cast<float>(platform::Screen::width()),
                          static_cast<float>(platform::Screen::height())};
            margin = _margin * canvas->scaleFactor();
            blocks = Blocks(keepClear, margin);
        }
        if (keepClear.empty()) return;
        // The "+1" beside an ore's icon reaches past the popup's own rectangle.
        Rect covered = platform::RectTransform::ScreenRectOf(popup);
        for (const auto& part : popup.children())
            if (part->activeInHierarchy() && part->GetComponent<platform::RectTransform>() != nullptr)
                covered = Union(covered, platform::RectTransform::ScreenRectOf(*part));
        const Vector2 offset = OffsetClearOfBlocks(covered, blocks, screen, margin);
        if (offset.x != 0 || offset.y != 0)
            popup.transform().position(popup.transform().position() +
                                       platform::Vector3(offset.x, offset.y, 0));
    }
}
