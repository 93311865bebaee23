/*
 * Builds planes in the form Dot(normal, p) + distance == 0 and answers side, projection and ray
 * queries on them. The constructors normalise the normal, and the queries rely on that unit length
 * to read the signed distance as a true length.
 */
#include "platform/math/Plane.h"

#include <ostream>

namespace platform {

// The distance uses the member normal, already normalised because it is declared first: normal (0,
// 5, 0) through (0, 2, 0) stores -2.
Plane::Plane(const Vector3& inNormal, const Vector3& inPoint)
    : normal(inNormal.normalized()), distance(-Vector3::Dot(normal, inPoint)) {}

Plane::Plane(const Vector3& inNormal, float d) : normal(inNormal.normalized()), distance(d) {}

Plane::Plane(const Vector3& a, const Vector3& b, const Vector3& c)
    : normal(Vector3::Cross(b - a, c - a).normalized()), distance(-Vector3::Dot(normal, a)) {}

bool Plane::SameSide(const Vector3& a, const Vector3& b) const {
    const float da = GetDistanceToPoint(a);
    const float db = GetDistanceToPoint(b);
    // A point exactly on the plane counts with the negative side.
    return (da > 0.0f && db > 0.0f) || (da <= 0.0f && db <= 0.0f);
}

Vector3 Plane::ClosestPointOnPlane(const Vector3& point) const {
    return point - normal * GetDistanceToPoint(point);
}

bool Plane::Raycast(const Ray& ray, float& enter) const {
    const float alongNormal = Vector3::Dot(ray.direction(), normal);
    const float toPlane = -Vector3::Dot(ray.origin(), normal) - distance;
    if (Mathf::Approximately(alongNormal, 0.0f)) {
        enter = 0.0f;
        return false;
    }
    // For the plane y = 2 facing up and a ray going down from y = 5, this is -3 / -1 = 3.
    enter = toPlane / alongNormal;
    return enter > 0.0f;
}

Plane Plane::Translate(const Plane& plane, const Vector3& translation) {
    Plane moved = plane;
    moved.Translate(translation);
    return moved;
}

std::ostream& operator<<(std::ostream& out, const Plane& plane) {
    return out << "(normal:" << plane.normal << ", distance:" << plane.distance << ')';
}

}  // namespace platform
