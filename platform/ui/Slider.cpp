/*
 * Keeps a number within a range and shows it by moving the anchors of a fill and a handle. Changes
 * to the value, the bounds or whole-number mode run through Set, which clamps, stores, redraws and
 * then notifies; a new direction, fill or handle only redraws. OnEnable brings the stored value
 * into line without notifying.
 */
#include "platform/ui/Slider.h"

#include <cmath>

#include "platform/math/Mathf.h"
#include "platform/ui/RectTransform.h"

namespace platform {

void Slider::Reflect(TypeBuilder<Slider>& type) {
    type.Field("minValue", &Slider::minValue_)
        .Field("maxValue", &Slider::maxValue_)
        .Field("wholeNumbers", &Slider::wholeNumbers_)
        .Field("direction", &Slider::direction_)
        .Field("value", &Slider::value_)
        .Field("fillRect", &Slider::fillRect_)
        .Field("handleRect", &Slider::handleRect_)
        .Field("onValueChanged", &Slider::onValueChanged_);
}

VELM_DEFINE_TYPE(Slider, "Velm.UI.Slider")

void Slider::minValue(float value) {
    // The bound is stored first so that Set clamps the current value against the new range, which
    // may raise onValueChanged. From the defaults, a minimum of 5 moves the value from 0 to 1, as
    // the maximum is still 1.
    minValue_ = value;
    Set(value_, true);
}

void Slider::maxValue(float value) {
    maxValue_ = value;
    Set(value_, true);
}

void Slider::wholeNumbers(bool value) {
    wholeNumbers_ = value;
    Set(value_, true);
}

void Slider::direction(Direction value) {
    direction_ = value;
    UpdateVisuals();
}

void Slider::fillRect(RectTransform* value) {
    fillRect_ = value;
    UpdateVisuals();
}

void Slider::handleRect(RectTransform* value) {
    handleRect_ = value;
    UpdateVisuals();
}

float Slider::ClampValue(float input) const {
    // NaN has no order against the bounds, and once stored it would differ from itself, so Set
    // would see a change each time.
    if (std::isnan(input)) return minValue_;
    float low = Mathf::Min(minValue_, maxValue_);
    float high = Mathf::Max(minValue_, maxValue_);
    float clamped = Mathf::Clamp(input, low, high);
    if (wholeNumbers_) clamped = Mathf::Round(clamped);
    return clamped;
}

float Slider::normalizedValue() const {
    if (Mathf::Approximately(minValue_, maxValue_)) return 0.0f;
    return Mathf::InverseLerp(minValue_, maxValue_, value_);
}

void Slider::normalizedValue(float share) {
    value(Mathf::Lerp(minValue_, maxValue_, share));
}

void Slider::Set(float input, bool notify) {
    float clamped = ClampValue(input);
    bool changed = clamped != value_;
    value_ = clamped;
    // Runs even when the value is the same, because a new bound alters its share: 1 is all of 0..1
    // but half of 0..2. Listeners come last and so read the stored value.
    UpdateVisuals();
    if (changed && notify) onValueChanged_.Invoke(value_);
}

void Slider::UpdateVisuals() {
    float share = normalizedValue();
    bool vertical = direction_ == Direction::BottomToTop || direction_ == Direction::TopToBottom;
    bool reversed = direction_ == Direction::RightToLeft || direction_ == Direction::TopToBottom;
    int axis = vertical ? 1 : 0;
    if (RectTransform* fill = fillRect_.get(); fill != nullptr) {
        Vector2 anchorMin = fill->anchorMin();
        Vector2 anchorMax = fill->anchorMax();
        // Only the slider's axis is written; the anchors across it keep their values. With a share
        // of 0.25, a reversed fill spans 0.75..1 and the handle sits at 0.75.
        anchorMin[axis] = reversed ? 1.0f - share : 0.0f;
        anchorMax[axis] = reversed ? 1.0f : share;
        fill->anchorMin(anchorMin);
        fill->anchorMax(anchorMax);
    }
    if (RectTransform* handle = handleRect_.get(); handle != nullptr) {
        Vector2 anchorMin = handle->anchorMin();
        Vector2 anchorMax = handle->anchorMax();
        anchorMin[axis] = anchorMax[axis] = reversed ? 1.0f - share : share;
        handle->anchorMin(anchorMin);
        handle->anchorMax(anchorMax);
    }
}

void Slider::OnEnable() {
    // A value read from data may lie outside the range.
    value_ = ClampValue(value_);
    UpdateVisuals();
}

}  // namespace platform
