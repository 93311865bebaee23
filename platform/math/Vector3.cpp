/*
 * Computes indexing, interpolation, projection and comparison for 3D float vectors. Indexing goes
 * through a table of member pointers, while normalizing, angles, clamping, damping and equality
 * are handed to the vector_math templates, which decide their tolerances and edge cases.
 * Projection, reflection and interpolation are worked out here, and no state is kept between
 * calls.
 */
#include "platform/math/Vector3.h"

#include "platform/math/ComponentIndex.h"

#include <ostream>
#include <stdexcept>

#include "platform/math/VectorMath.h"

namespace platform {

namespace {
// Order matters: an entry's position is the index operator[] accepts, so swapping two entries
// would silently swap components.
constexpr float Vector3::*kVector3Fields[] = {&Vector3::x, &Vector3::y, &Vector3::z};
}  // namespace

float Vector3::operator[](int index) const {
    return math_detail::FieldAt(*this, index, kVector3Fields, "Invalid Vector3 index!");
}

float& Vector3::operator[](int index) {
    return math_detail::FieldAt(*this, index, kVector3Fields, "Invalid Vector3 index!");
}

Vector3 Vector3::normalized() const {
    return vector_math::Normalized(*this);
}
float Vector3::Distance(const Vector3& a, const Vector3& b) {
    return (a - b).magnitude();
}
float Vector3::Angle(const Vector3& from, const Vector3& to) {
    return vector_math::Angle(from, to, 3);
}

// Only the sign of the dot product is used, so axis may have any length. From +x to +y about +z
// the cross product is (0, 0, 1), the dot is 1 and the result is +90.
float Vector3::SignedAngle(const Vector3& from, const Vector3& to, const Vector3& axis) {
    return Angle(from, to) * Mathf::Sign(Dot(axis, Cross(from, to)));
}

Vector3 Vector3::Lerp(const Vector3& a, const Vector3& b, float t) {
    return LerpUnclamped(a, b, Mathf::Clamp01(t));
}
Vector3 Vector3::LerpUnclamped(const Vector3& a, const Vector3& b, float t) {
    return a + (b - a) * t;
}

Vector3 Vector3::MoveTowards(const Vector3& current, const Vector3& target, float maxDistanceDelta) {
    return vector_math::MoveTowards(current, target, maxDistanceDelta);
}

Vector3 Vector3::ClampMagnitude(const Vector3& vector, float maxLength) {
    return vector_math::ClampMagnitude(vector, maxLength);
}

Vector3 Vector3::Project(const Vector3& vector, const Vector3& onNormal) {
    // Dividing by the squared length lets onNormal have any length: (3, 4, 0) onto (2, 0, 0) is 6
    // / 4 = 1.5 times (2, 0, 0), or (3, 0, 0).
    const float sqrLength = Dot(onNormal, onNormal);
    if (sqrLength < Mathf::Epsilon) return zero;
    return onNormal * (Dot(vector, onNormal) / sqrLength);
}

Vector3 Vector3::ProjectOnPlane(const Vector3& vector, const Vector3& planeNormal) {
    const float sqrLength = Dot(planeNormal, planeNormal);
    // Without a usable normal nothing is removed, so this result and Project's zero still add up
    // to vector.
    if (sqrLength < Mathf::Epsilon) return vector;
    return vector - planeNormal * (Dot(vector, planeNormal) / sqrLength);
}

// inNormal must have length 1, as it is not normalized here. (1, -1, 0) off (0, 1, 0) has dot -1,
// so (0, 2, 0) is added, giving (1, 1, 0).
Vector3 Vector3::Reflect(const Vector3& inDirection, const Vector3& inNormal) {
    return inNormal * (-2.0f * Dot(inNormal, inDirection)) + inDirection;
}

Vector3 Vector3::Min(const Vector3& a, const Vector3& b) {
    return {Mathf::Min(a.x, b.x), Mathf::Min(a.y, b.y), Mathf::Min(a.z, b.z)};
}

Vector3 Vector3::Max(const Vector3& a, const Vector3& b) {
    return {Mathf::Max(a.x, b.x), Mathf::Max(a.y, b.y), Mathf::Max(a.z, b.z)};
}

// currentVelocity is both read and rewritten, so the caller keeps the same variable from one step
// to the next.
Vector3 Vector3::SmoothDamp(const Vector3& current, const Vector3& target, Vector3& currentVelocity,
                            float smoothTime, float maxSpeed, float deltaTime) {
    return vector_math::SmoothDamp(current, target, currentVelocity, smoothTime, maxSpeed, deltaTime);
}

bool operator==(const Vector3& a, const Vector3& b) {
    return vector_math::ApproximatelyEqual(a, b);
}

std::ostream& operator<<(std::ostream& out, const Vector3& v) {
    return out << '(' << v.x << ", " << v.y << ", " << v.z << ')';
}

}  // namespace platform
