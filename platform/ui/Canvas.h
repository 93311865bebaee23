#pragma once
// The root of a UI tree drawn over the screen. A root canvas covers the whole screen: its object
// is kept at the world origin without rotation, so that every element's world position is its
// place in screen pixels (origin bottom-left, y up). With a reference resolution the canvas
// scales its units to the screen by matching its width, its height or a blend of both (the
// match factor); without one a canvas unit is a pixel.
//
// A canvas below another canvas only groups elements: disabling it hides its elements.

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

#include "platform/math/Vector2.h"
#include "platform/scene/Component.h"

namespace platform {

class UiPainter;

class Canvas final : public Component {
    VELM_OBJECT(Canvas, Component)

  public:
    // Root canvases paint in increasing order; equal orders paint in the order they were enabled.
    int sortingOrder() const { return sortingOrder_; }
    void sortingOrder(int value) { sortingOrder_ = value; }
    // The screen size the layout was made for; zero for none (a canvas unit is a pixel).
    const Vector2& referenceResolution() const { return referenceResolution_; }
    void referenceResolution(const Vector2& value) { referenceResolution_ = value; }
    // 0 matches the reference width, 1 its height, values between blend them logarithmically.
    float matchWidthOrHeight() const { return matchWidthOrHeight_; }
    void matchWidthOrHeight(float value) { matchWidthOrHeight_ = value; }

    // No canvas above it.
    bool isRootCanvas() const;
    // Screen pixels per canvas unit (1 for a canvas below another one).
    float scaleFactor() const;
    // The area a root canvas covers, in canvas units.
    Vector2 size() const;

    // Lays out and paints every active root canvas, back to front.
    static void PaintAll(UiPainter& painter);
    // Lays out every active root canvas (the UI system does this before it handles the pointer).
    static void UpdateLayoutAll();
    // The active and enabled root canvases in paint order.
    static std::vector<Canvas*> RootCanvases();

    Canvas();
    ~Canvas() override;

    void OnEnable() override;
    void OnDisable() override;

  private:
    // Keeps the root canvas on the screen and its elements in line with the screen's size; the
    // elements are left alone when nothing that lays them out changed since the last time.
    void UpdateLayout();
    struct LaidOut {
        Vector2 size;
        std::uint64_t version = 0;
    };
    // The scale for the screen's width and height, the reference resolution and the match.
    static float ScaleFor(const std::array<float, 5>& inputs);
    struct Scaled {
        std::array<float, 5> inputs;
        float scale = 1.0f;
    };

    int sortingOrder_ = 0;
    Vector2 referenceResolution_ = Vector2::zero;
    float matchWidthOrHeight_ = 0.0f;
    std::int64_t enableSequence_ = 0;
    std::optional<LaidOut> laidOut_;
    mutable std::optional<Scaled> scaled_;
};

}  // namespace platform
