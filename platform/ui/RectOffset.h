#pragma once
// Space around the inside of a rectangle, in whole units: left, right, top, bottom.

#include "platform/core/FieldTraits.h"

namespace platform {

struct RectOffset {
    int left = 0;
    int right = 0;
    int top = 0;
    int bottom = 0;

    constexpr int horizontal() const { return left + right; }
    constexpr int vertical() const { return top + bottom; }

    static void ReflectStruct(StructBuilder<RectOffset>& s) {
        s.Field("left", &RectOffset::left)
            .Field("right", &RectOffset::right)
            .Field("top", &RectOffset::top)
            .Field("bottom", &RectOffset::bottom);
    }
};

constexpr bool operator==(const RectOffset& a, const RectOffset& b) {
    return a.left == b.left && a.right == b.right && a.top == b.top && a.bottom == b.bottom;
}

}  // namespace platform
