#pragma once
// An axis-aligned box as a centre and extents (half the size on each axis). Contains and Intersects
// include the faces.

#include <iosfwd>

#include "platform/math/Ray.h"
#include "platform/math/Vector3.h"

namespace platform {

struct Bounds {
    Vector3 center;
    Vector3 extents;

    constexpr Bounds() = default;
    // From a centre and the full size.
    constexpr Bounds(const Vector3& center_, const Vector3& size) : center(center_), extents(size * 0.5f) {}

    Vector3 size() const { return extents * 2.0f; }
    void size(const Vector3& value) { extents = value * 0.5f; }
    Vector3 min() const { return center - extents; }
    void min(const Vector3& value) { SetMinMax(value, max()); }
    Vector3 max() const { return center + extents; }
    void max(const Vector3& value) { SetMinMax(min(), value); }
    void SetMinMax(const Vector3& minimum, const Vector3& maximum);

    // Grows the box to include the point or the other box.
    void Encapsulate(const Vector3& point);
    void Encapsulate(const Bounds& other);
    // Grows the size by amount on every axis (the extents by half of it).
    void Expand(float amount);
    void Expand(const Vector3& amount);

    bool Contains(const Vector3& point) const;
    bool Intersects(const Bounds& other) const;
    // The point of the box nearest to point (point itself when inside).
    Vector3 ClosestPoint(const Vector3& point) const;
    // Squared distance from point to the box (0 inside).
    float SqrDistance(const Vector3& point) const;
    // Where the ray first enters the box; distance 0 when the origin is inside. False when it misses.
    bool IntersectRay(const Ray& ray, float& distance) const;
    bool IntersectRay(const Ray& ray) const {
        float ignored = 0.0f;
        return IntersectRay(ray, ignored);
    }
};

// Approximate, as Vector3, on centre and extents.
bool operator==(const Bounds& a, const Bounds& b);

// Diagnostic text for logs and test failures.
std::ostream& operator<<(std::ostream& out, const Bounds& bounds);

}  // namespace platform
