#pragma once
// A value between a minimum and a maximum, shown by a fill rectangle (and a handle) whose anchors
// follow the value along the slider's direction. A display widget here: the pointer does not
// drag it.

#include "platform/scene/Component.h"
#include "platform/ui/UiEvent.h"

namespace platform {

class RectTransform;

using SliderEvent = UiEvent<float>;

class Slider final : public Component {
    VELM_OBJECT(Slider, Component)

  public:
    enum class Direction { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

    float minValue() const { return minValue_; }
    void minValue(float value);
    float maxValue() const { return maxValue_; }
    void maxValue(float value);
    bool wholeNumbers() const { return wholeNumbers_; }
    void wholeNumbers(bool value);
    Direction direction() const { return direction_; }
    void direction(Direction value);

    float value() const { return value_; }
    // Clamped to the range (and rounded with whole numbers); raises onValueChanged when it changes.
    void value(float newValue) { Set(newValue, true); }
    void SetValueWithoutNotify(float newValue) { Set(newValue, false); }
    // The value as a share of the range, 0..1 (0 for an empty range).
    float normalizedValue() const;
    void normalizedValue(float share);

    RectTransform* fillRect() const { return fillRect_.get(); }
    void fillRect(RectTransform* value);
    RectTransform* handleRect() const { return handleRect_.get(); }
    void handleRect(RectTransform* value);

    SliderEvent& onValueChanged() { return onValueChanged_; }

    void OnEnable() override;

  private:
    float ClampValue(float input) const;
    void Set(float input, bool notify);
    void UpdateVisuals();

    float minValue_ = 0.0f;
    float maxValue_ = 1.0f;
    bool wholeNumbers_ = false;
    Direction direction_ = Direction::LeftToRight;
    float value_ = 0.0f;
    Ref<RectTransform> fillRect_;
    Ref<RectTransform> handleRect_;
    SliderEvent onValueChanged_;
};

template <>
struct EnumNames<Slider::Direction> {
    static constexpr const char* names[] = {"LeftToRight", "RightToLeft", "BottomToTop", "TopToBottom"};
};

}  // namespace platform
