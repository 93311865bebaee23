#pragma once
// Keeps the HUD's popups (the "+1" of a collected ore, the coin and amount of a deposit) clear of
// the counters: after the popups have moved for the frame, one that overlaps a counter is moved
// sideways out of it, so a rising popup slides along the counter's edge instead of passing under
// its icon and number (down, below a counter as wide as the screen). Counters that touch count as
// one block, so a popup is never pushed from one counter into its neighbour. Hidden counters are
// ignored.

#include <vector>

#include "platform/core/Ref.h"
#include "platform/core/Reflection.h"
#include "platform/math/Rect.h"
#include "platform/math/Vector2.h"
#include "platform/scene/Component.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"

// The offset that moves `popup` at least `margin` clear of every rectangle of `keepClear`
// (screen pixels). Rectangles closer than 2 × `margin` are merged first; each overlap is undone
// by the shorter sideways move that keeps the popup inside `screen`, else the shorter move up or
// down that does, else the shortest move at all.
platform::Vector2 OffsetClearOf(const platform::Rect& popup, const std::vector<platform::Rect>& keepClear,
                                const platform::Rect& screen, float margin);

class PopupClearance : public platform::Component {
    VELM_OBJECT(PopupClearance, platform::Component)

  public:
    // The canvas the popups are placed on.
    platform::Ref<platform::Canvas> _canvas;
    // The counters to keep clear.
    std::vector<platform::Ref<platform::RectTransform>> _keepClear;
    // The least gap between a popup and a counter, in canvas units.
    float _margin = 10;

    void OnLateUpdate() override;
};
