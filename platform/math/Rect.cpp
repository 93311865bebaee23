/*
 * Moves single edges of a rectangle and runs point and overlap tests on it. Both tests read the
 * edges through the accessors, and with allowInverse they first work on copies put in order, so
 * the rectangle itself keeps its negative size.
 */
#include "platform/math/Rect.h"

#include <ostream>

namespace platform {

namespace {

// The same rectangle with a non-negative size.
Rect Ordered(const Rect& r) {
    // A rectangle with x 5 and width -3 has edges 5 and 2, and comes back as x 2, width 3.
    return Rect::MinMaxRect(Mathf::Min(r.xMin(), r.xMax()), Mathf::Min(r.yMin(), r.yMax()),
                            Mathf::Max(r.xMin(), r.xMax()), Mathf::Max(r.yMin(), r.yMax()));
}

}  // namespace

void Rect::xMin(float value) {
    // The far edge must be read before x changes, since it is derived from x: with x 2 and width
    // 3, moving the min edge to 4 leaves width 1.
    const float oldMax = x + width;
    x = value;
    width = oldMax - x;
}

void Rect::yMin(float value) {
    const float oldMax = y + height;
    y = value;
    height = oldMax - y;
}

bool Rect::Contains(const Vector2& point, bool allowInverse) const {
    const Rect r = allowInverse ? Ordered(*this) : *this;
    return point.x >= r.xMin() && point.x < r.xMax() && point.y >= r.yMin() && point.y < r.yMax();
}

bool Rect::Overlaps(const Rect& other, bool allowInverse) const {
    Rect a = *this;
    Rect b = other;
    if (allowInverse) {
        a = Ordered(a);
        b = Ordered(b);
    }
    return b.xMax() > a.xMin() && b.xMin() < a.xMax() && b.yMax() > a.yMin() && b.yMin() < a.yMax();
}

std::ostream& operator<<(std::ostream& out, const Rect& rect) {
    return out << "(x:" << rect.x << ", y:" << rect.y << ", width:" << rect.width
               << ", height:" << rect.height << ')';
}

}  // namespace platform
