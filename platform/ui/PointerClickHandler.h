#pragma once
// A component that wants the pointer's clicks on its element (or an element below it): the UI
// system calls it when the pointer is released over the element it went down on, as a button's
// click. Buttons keep their own path; an element may have both.

#include "platform/math/Vector2.h"

namespace platform {

struct PointerEventData {
    Vector2 position;  // screen pixels, y up
};

class IPointerClickHandler {
  public:
    virtual ~IPointerClickHandler() = default;
    virtual void OnPointerClick(const PointerEventData& eventData) = 0;
};

}  // namespace platform
