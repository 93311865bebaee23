#include "platform/math/Vector2.h"

#include "platform/math/ComponentIndex.h"

#include <ostream>
#include <stdexcept>

#include "platform/math/VectorMath.h"

namespace platform {

namespace {
// The order of this table defines the indices: 0 reaches x and 1 reaches y, for both the reading
// and the writing operator.
constexpr float Vector2::*kVector2Fields[] = {&Vector2::x, &Vector2::y};
}  // namespace

float Vector2::operator[](int index) const {
    return math_detail::FieldAt(*this, index, kVector2Fields, "Invalid Vector2 index!");
}

float& Vector2::operator[](int index) {
    return math_detail::FieldAt(*this, index, kVector2Fields, "Invalid Vector2 index!");
}

Vector2 Vector2::normalized() const {
    return vector_math::Normalized(*this);
}
float Vector2::Distance(const Vector2& a, const Vector2& b) {
    return (a - b).magnitude();
}
float Vector2::SqrDistance(const Vector2& a, const Vector2& b) {
    // Saves the square root, so compare the result with a squared limit.
    return (a - b).sqrMagnitude();
}

float Vector2::Angle(const Vector2& from, const Vector2& to) {
    return vector_math::Angle(from, to, 2);
}

float Vector2::SignedAngle(const Vector2& from, const Vector2& to) {
    // The sign comes from the 2D cross product: from (1, 0) to (0, 1) it is 1, giving +90, and
    // swapping the arguments gives -90.
    return Angle(from, to) * Mathf::Sign(from.x * to.y - from.y * to.x);
}

Vector2 Vector2::Lerp(const Vector2& a, const Vector2& b, float t) {
    return LerpUnclamped(a, b, Mathf::Clamp01(t));
}
Vector2 Vector2::LerpUnclamped(const Vector2& a, const Vector2& b, float t) {
    // A t outside 0..1 extrapolates: from (0, 0) to (10, 0), t = 1.5 gives (15, 0).
    return a + (b - a) * t;
}

Vector2 Vector2::MoveTowards(const Vector2& current, const Vector2& target, float maxDistanceDelta) {
    return vector_math::MoveTowards(current, target, maxDistanceDelta);
}

Vector2 Vector2::ClampMagnitude(const Vector2& vector, float maxLength) {
    return vector_math::ClampMagnitude(vector, maxLength);
}

Vector2 Vector2::Reflect(const Vector2& inDirection, const Vector2& inNormal) {
    // Expects a unit normal, since its length is not divided out. Direction (1, -1) against normal
    // (0, 1) has dot -1, so (0, 2) is added and the result is (1, 1).
    return inNormal * (-2.0f * Dot(inNormal, inDirection)) + inDirection;
}

Vector2 Vector2::Min(const Vector2& a, const Vector2& b) {
    // Works per component, so the result may be neither input: (1, 5) and (3, 2) give (1, 2).
    return {Mathf::Min(a.x, b.x), Mathf::Min(a.y, b.y)};
}
Vector2 Vector2::Max(const Vector2& a, const Vector2& b) {
    return {Mathf::Max(a.x, b.x), Mathf::Max(a.y, b.y)};
}

Vector2 Vector2::SmoothDamp(const Vector2& current, const Vector2& target, Vector2& currentVelocity,
                            float smoothTime, float maxSpeed, float deltaTime) {
    return vector_math::SmoothDamp(current, target, currentVelocity, smoothTime, maxSpeed, deltaTime);
}

bool operator==(const Vector2& a, const Vector2& b) {
    return vector_math::ApproximatelyEqual(a, b);
}

std::ostream& operator<<(std::ostream& out, const Vector2& v) {
    return out << '(' << v.x << ", " << v.y << ')';
}

}  // namespace platform
