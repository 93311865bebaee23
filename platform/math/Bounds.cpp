/*
 * Geometry for an axis-aligned box: growing it, testing overlap, finding nearest points and
 * casting rays. The box is stored as centre and extents, so most methods first derive its two
 * corners, and edits made through corners go back through SetMinMax.
 */
#include "platform/math/Bounds.h"

#include <ostream>

namespace platform {

// Corners 2 and 6 on an axis give extent 2 and centre 4. The order is not checked: a minimum above
// the maximum gives a negative extent, and Contains then fails for every point.
void Bounds::SetMinMax(const Vector3& minimum, const Vector3& maximum) {
    extents = (maximum - minimum) * 0.5f;
    center = minimum + extents;
}

void Bounds::Encapsulate(const Vector3& point) {
    SetMinMax(Vector3::Min(min(), point), Vector3::Max(max(), point));
}

// Two opposite corners are enough, since the sides are parallel to the axes.
void Bounds::Encapsulate(const Bounds& other) {
    Encapsulate(other.center - other.extents);
    Encapsulate(other.center + other.extents);
}

// Half goes to each side, so a size of 4 expanded by 1 becomes 5 around the same centre. A
// negative amount shrinks the box.
void Bounds::Expand(float amount) {
    const float half = amount * 0.5f;
    extents += Vector3(half, half, half);
}

void Bounds::Expand(const Vector3& amount) {
    extents += amount * 0.5f;
}

bool Bounds::Contains(const Vector3& point) const {
    const Vector3 lo = min();
    const Vector3 hi = max();
    return point.x >= lo.x && point.x <= hi.x && point.y >= lo.y && point.y <= hi.y && point.z >= lo.z &&
           point.z <= hi.z;
}

bool Bounds::Intersects(const Bounds& other) const {
    const Vector3 lo = min();
    const Vector3 hi = max();
    const Vector3 otherLo = other.min();
    const Vector3 otherHi = other.max();
    return lo.x <= otherHi.x && hi.x >= otherLo.x && lo.y <= otherHi.y && hi.y >= otherLo.y &&
           lo.z <= otherHi.z && hi.z >= otherLo.z;
}

Vector3 Bounds::ClosestPoint(const Vector3& point) const {
    const Vector3 lo = min();
    const Vector3 hi = max();
    return {Mathf::Clamp(point.x, lo.x, hi.x), Mathf::Clamp(point.y, lo.y, hi.y),
            Mathf::Clamp(point.z, lo.z, hi.z)};
}

float Bounds::SqrDistance(const Vector3& point) const {
    return (ClosestPoint(point) - point).sqrMagnitude();
}

// Writes distance only on a hit, measured in multiples of the ray's direction. For a box from -1
// to 1 and a ray from x = -3 along +x, the x slab gives 2 and 4, so distance is 2.
bool Bounds::IntersectRay(const Ray& ray, float& distance) const {
    // Slab test: intersect the ray's parameter interval with each axis' slab.
    const Vector3 lo = min();
    const Vector3 hi = max();
    float enter = Mathf::NegativeInfinity;
    float leave = Mathf::Infinity;
    for (int axis = 0; axis < 3; ++axis) {
        const float origin = ray.origin()[axis];
        const float direction = ray.direction()[axis];
        // A ray parallel to this slab never crosses its faces, so it misses if it starts outside
        // and is otherwise unlimited on this axis. Dividing here could give 0/0.
        if (direction == 0.0f) {
            if (origin < lo[axis] || origin > hi[axis]) return false;
            continue;
        }
        float t0 = (lo[axis] - origin) / direction;
        float t1 = (hi[axis] - origin) / direction;
        // A negative direction meets the high face first.
        if (t0 > t1) {
            const float swapped = t0;
            t0 = t1;
            t1 = swapped;
        }
        enter = Mathf::Max(enter, t0);
        leave = Mathf::Min(leave, t1);
        if (enter > leave) return false;
    }
    // The whole crossing lies behind the origin.
    if (leave < 0.0f) return false;
    distance = Mathf::Max(enter, 0.0f);
    return true;
}

bool operator==(const Bounds& a, const Bounds& b) {
    return a.center == b.center && a.extents == b.extents;
}

std::ostream& operator<<(std::ostream& out, const Bounds& bounds) {
    return out << "Center: " << bounds.center << ", Extents: " << bounds.extents;
}

}  // namespace platform
