#pragma once
// A half-line from an origin along a direction that is always kept at unit length.

#include <iosfwd>

#include "platform/math/Vector3.h"

namespace platform {

class Ray {
  public:
    Ray() = default;
    Ray(const Vector3& origin, const Vector3& direction)
        : origin_(origin), direction_(direction.normalized()) {}

    const Vector3& origin() const { return origin_; }
    void origin(const Vector3& value) { origin_ = value; }
    // Unit length, or zero when set from a (near) zero vector.
    const Vector3& direction() const { return direction_; }
    void direction(const Vector3& value) { direction_ = value.normalized(); }

    // The point `distance` units along the ray.
    Vector3 GetPoint(float distance) const { return origin_ + direction_ * distance; }

  private:
    Vector3 origin_;
    Vector3 direction_;
};

// Diagnostic text "Origin: (..), Dir: (..)" for logs and test failures.
std::ostream& operator<<(std::ostream& out, const Ray& ray);

}  // namespace platform
