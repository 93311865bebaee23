/*
 * Computes the longer operations of the 4D vector, treating w exactly like x, y and z.
 * Normalizing, stepping towards a target and equality go to the shared vector_math templates,
 * while interpolation, projection and component-wise minimum and maximum are written out here.
 * Nothing is stored between calls.
 */
#include "platform/math/Vector4.h"

#include "platform/math/ComponentIndex.h"

#include <ostream>
#include <stdexcept>

#include "platform/math/VectorMath.h"

namespace platform {

namespace {
// Must stay in x, y, z, w order, because both operator[] overloads use the position as the index.
constexpr float Vector4::*kVector4Fields[] = {&Vector4::x, &Vector4::y, &Vector4::z, &Vector4::w};
}  // namespace

float Vector4::operator[](int index) const {
    return math_detail::FieldAt(*this, index, kVector4Fields, "Invalid Vector4 index!");
}

float& Vector4::operator[](int index) {
    return math_detail::FieldAt(*this, index, kVector4Fields, "Invalid Vector4 index!");
}

Vector4 Vector4::normalized() const {
    return vector_math::Normalized(*this);
}
float Vector4::Distance(const Vector4& a, const Vector4& b) {
    return (a - b).magnitude();
}
Vector4 Vector4::Lerp(const Vector4& a, const Vector4& b, float t) {
    return LerpUnclamped(a, b, Mathf::Clamp01(t));
}
Vector4 Vector4::LerpUnclamped(const Vector4& a, const Vector4& b, float t) {
    return a + (b - a) * t;
}

Vector4 Vector4::MoveTowards(const Vector4& current, const Vector4& target, float maxDistanceDelta) {
    return vector_math::MoveTowards(current, target, maxDistanceDelta);
}

Vector4 Vector4::Project(const Vector4& vector, const Vector4& onNormal) {
    const float sqrLength = Dot(onNormal, onNormal);
    // Keeps the division below away from a zero or tiny squared length.
    if (sqrLength < Mathf::Epsilon) return zero;
    return onNormal * (Dot(vector, onNormal) / sqrLength);
}

Vector4 Vector4::Min(const Vector4& a, const Vector4& b) {
    return {Mathf::Min(a.x, b.x), Mathf::Min(a.y, b.y), Mathf::Min(a.z, b.z), Mathf::Min(a.w, b.w)};
}

Vector4 Vector4::Max(const Vector4& a, const Vector4& b) {
    return {Mathf::Max(a.x, b.x), Mathf::Max(a.y, b.y), Mathf::Max(a.z, b.z), Mathf::Max(a.w, b.w)};
}

bool operator==(const Vector4& a, const Vector4& b) {
    return vector_math::ApproximatelyEqual(a, b);
}

std::ostream& operator<<(std::ostream& out, const Vector4& v) {
    return out << '(' << v.x << ", " << v.y << ", " << v.z << ", " << v.w << ')';
}

}  // namespace platform
