/*
 * Gives tests assertion results for vectors, colours and rotations. The Near overloads pass their
 * component count to one shared template, while rotations are compared by the angle between them.
 */
#pragma once
// Component-wise closeness checks that print both values on failure.

#include <gtest/gtest.h>

#include <cmath>
#include <sstream>

#include "platform/math/Color.h"
#include "platform/math/Quaternion.h"
#include "platform/math/Vector2.h"
#include "platform/math/Vector3.h"
#include "platform/math/Vector4.h"

namespace platform::test {

// V needs an index operator and stream output; `count` must not exceed its number of components.
template <class V>
::testing::AssertionResult ComponentsNear(const V& actual, const V& expected, int count, float tolerance) {
    for (int i = 0; i < count; ++i) {
        // Written as a negated <= so that NaN, for which each comparison is false, counts as a
        // failure. A tolerance of 0 still accepts equal values.
        if (!(std::fabs(actual[i] - expected[i]) <= tolerance)) {
            std::ostringstream text;
            text << actual << " differs from " << expected << " in component " << i << " by more than "
                 << tolerance;
            return ::testing::AssertionFailure() << text.str();
        }
    }
    return ::testing::AssertionSuccess();
}

// Plain overloads, not a template, let callers write the expected value as a braced list: the
// first argument picks the type.
inline ::testing::AssertionResult Near(const Vector2& a, const Vector2& e, float tol = 1e-5f) {
    return ComponentsNear(a, e, 2, tol);
}
inline ::testing::AssertionResult Near(const Vector3& a, const Vector3& e, float tol = 1e-5f) {
    return ComponentsNear(a, e, 3, tol);
}
inline ::testing::AssertionResult Near(const Vector4& a, const Vector4& e, float tol = 1e-5f) {
    return ComponentsNear(a, e, 4, tol);
}
inline ::testing::AssertionResult Near(const Color& a, const Color& e, float tol = 1e-5f) {
    return ComponentsNear(a, e, 4, tol);
}

// Same rotation (q and -q count as equal), within `degrees`.
inline ::testing::AssertionResult SameRotation(const Quaternion& a, const Quaternion& e,
                                               float degrees = 1e-3f) {
    const float angle = Quaternion::Angle(a, e);
    // A NaN angle fails this test too and is reported as a difference.
    if (angle <= degrees) return ::testing::AssertionSuccess();
    std::ostringstream text;
    text << a << " is " << angle << " degrees from " << e;
    return ::testing::AssertionFailure() << text.str();
}

inline bool IsFinite(const Quaternion& q) {
    return std::isfinite(q.x) && std::isfinite(q.y) && std::isfinite(q.z) && std::isfinite(q.w);
}

}  // namespace platform::test
