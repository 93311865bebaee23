#pragma once
// A plane as a unit normal and a distance: the points p with Dot(normal, p) + distance == 0. The
// distance is therefore minus the offset of the plane along its normal (a plane through (0, 2, 0) facing
// up has distance -2). The positive side is the one the normal points to.

#include <iosfwd>

#include "platform/math/Ray.h"
#include "platform/math/Vector3.h"

namespace platform {

struct Plane {
    Vector3 normal;
    float distance = 0.0f;

    Plane() = default;
    // The normal is normalised (a zero normal stays zero).
    Plane(const Vector3& inNormal, const Vector3& inPoint);
    Plane(const Vector3& inNormal, float d);
    // Through three points; the normal follows the winding a -> b -> c by the cross product (b-a) x (c-a).
    Plane(const Vector3& a, const Vector3& b, const Vector3& c);

    void SetNormalAndPosition(const Vector3& inNormal, const Vector3& inPoint) {
        *this = Plane(inNormal, inPoint);
    }
    void Set3Points(const Vector3& a, const Vector3& b, const Vector3& c) { *this = Plane(a, b, c); }

    // Signed: positive on the side the normal points to.
    float GetDistanceToPoint(const Vector3& point) const { return Vector3::Dot(normal, point) + distance; }
    // True on the positive side.
    bool GetSide(const Vector3& point) const { return GetDistanceToPoint(point) > 0.0f; }
    bool SameSide(const Vector3& a, const Vector3& b) const;
    Vector3 ClosestPointOnPlane(const Vector3& point) const;

    // Where the ray meets the plane. `enter` is the distance along the ray; false (with enter 0) for a
    // ray parallel to the plane, false (with the negative distance) when the plane lies behind the ray.
    bool Raycast(const Ray& ray, float& enter) const;

    void Flip() {
        normal = -normal;
        distance = -distance;
    }
    Plane flipped() const {
        Plane copy = *this;
        copy.Flip();
        return copy;
    }
    // Moves the plane by translation.
    void Translate(const Vector3& translation) { distance -= Vector3::Dot(normal, translation); }
    static Plane Translate(const Plane& plane, const Vector3& translation);
};

// Diagnostic text for logs and test failures.
std::ostream& operator<<(std::ostream& out, const Plane& plane);

}  // namespace platform
