#pragma once
// An axis-aligned 2D rectangle: position (x, y) of its minimum corner and its size. A negative width or
// height is kept as given (the max edge then lies below the min edge).

#include <iosfwd>

#include "platform/math/Vector2.h"
#include "platform/math/Vector3.h"

namespace platform {

struct Rect {
    float x = 0.0f;
    float y = 0.0f;
    float width = 0.0f;
    float height = 0.0f;

    constexpr Rect() = default;
    constexpr Rect(float x_, float y_, float width_, float height_)
        : x(x_), y(y_), width(width_), height(height_) {}
    constexpr Rect(const Vector2& position, const Vector2& size)
        : x(position.x), y(position.y), width(size.x), height(size.y) {}

    static const Rect zero;
    static Rect MinMaxRect(float xmin, float ymin, float xmax, float ymax) {
        return {xmin, ymin, xmax - xmin, ymax - ymin};
    }

    void Set(float newX, float newY, float newWidth, float newHeight) {
        *this = Rect(newX, newY, newWidth, newHeight);
    }

    // The edges: min is the position, max is position + size (below min for a negative size). Setting
    // one edge keeps the opposite edge where it is.
    float xMin() const { return x; }
    float yMin() const { return y; }
    float xMax() const { return x + width; }
    float yMax() const { return y + height; }
    void xMin(float value);
    void yMin(float value);
    void xMax(float value) { width = value - x; }
    void yMax(float value) { height = value - y; }

    Vector2 position() const { return {x, y}; }
    void position(const Vector2& value) {
        x = value.x;
        y = value.y;
    }
    Vector2 size() const { return {width, height}; }
    void size(const Vector2& value) {
        width = value.x;
        height = value.y;
    }
    Vector2 center() const { return {x + width / 2.0f, y + height / 2.0f}; }
    // Moves the rectangle so its centre is there, keeping its size.
    void center(const Vector2& value) {
        x = value.x - width / 2.0f;
        y = value.y - height / 2.0f;
    }
    Vector2 min() const { return {xMin(), yMin()}; }
    Vector2 max() const { return {xMax(), yMax()}; }

    // Min edges inclusive, max edges exclusive. Without allowInverse a negative size contains nothing;
    // with it the rectangle is taken with its edges in order.
    bool Contains(const Vector2& point) const { return Contains(point, false); }
    bool Contains(const Vector3& point) const { return Contains(ToVector2(point), false); }
    bool Contains(const Vector2& point, bool allowInverse) const;
    // True when the interiors overlap (touching edges do not count); allowInverse as for Contains.
    bool Overlaps(const Rect& other) const { return Overlaps(other, false); }
    bool Overlaps(const Rect& other, bool allowInverse) const;
};

inline constexpr Rect Rect::zero{0.0f, 0.0f, 0.0f, 0.0f};

// Exact comparison of position and size.
constexpr bool operator==(const Rect& a, const Rect& b) {
    return a.x == b.x && a.y == b.y && a.width == b.width && a.height == b.height;
}

// Diagnostic text for logs and test failures.
std::ostream& operator<<(std::ostream& out, const Rect& rect);

}  // namespace platform
