/*
 * Collects stateless geometry helpers: local transforms, rectangle and box arithmetic, camera view
 * tests and walks over triangle index lists. The view tests for points project through the camera
 * and compare the result with viewport or pixel limits, while boxes are tested against the frustum
 * planes. WorldToScreenBounds builds on ForEachCorner, and TransformBounds on TransformExtents.
 */
#include "framework/util/GeometryExtensions.h"

#include <algorithm>
#include <cmath>

#include "framework/util/MathHelper.h"
#include "platform/device/Screen.h"
#include "platform/math/Frustum.h"

namespace Extensions {

using platform::Vector2;
using platform::Vector3;

// Scale comes first, then rotation, then position; another order would rotate or scale the offset
// too.
Vector3 LocalTransformPoint(const platform::Transform& t, const Vector3& p) {
    return t.localPosition() + t.localRotation() * Vector3::Scale(t.localScale(), p);
}

// Leaves out the position, since a vector is a difference between points; LocalTransformDirection
// leaves out the scale as well.
Vector3 LocalTransformVector(const platform::Transform& t, const Vector3& v) {
    return t.localRotation() * Vector3::Scale(t.localScale(), v);
}

Vector3 LocalTransformDirection(const platform::Transform& t, const Vector3& d) {
    return t.localRotation() * d;
}

Vector2 Divide(const Vector2& targ, const Vector2& other) {
    return {targ.x / other.x, targ.y / other.y};
}
Vector2 Multiply(const Vector2& targ, const Vector2& other) {
    return {targ.x * other.x, targ.y * other.y};
}

platform::Rect Translate(const platform::Rect& target, float x, float y) {
    return {target.x + x, target.y + y, target.width, target.height};
}

platform::Rect Translate(const platform::Rect& target, const Vector2& offset) {
    return Translate(target, offset.x, offset.y);
}

platform::Rect Combine(const platform::Rect& thisRect, const platform::Rect& otherRect) {
    return platform::Rect::MinMaxRect(
        std::min(thisRect.xMin(), otherRect.xMin()), std::min(thisRect.yMin(), otherRect.yMin()),
        std::max(thisRect.xMax(), otherRect.xMax()), std::max(thisRect.yMax(), otherRect.yMax()));
}

platform::Rect GetScreenSpaceRect(const platform::RectTransform& rt, bool /*isZeroBottom*/) {
    const auto corners = rt.GetWorldCorners();
    // Starting from a real corner keeps the origin out of the result. A rotated rectangle yields
    // the upright box around it.
    Vector3 low = corners[0];
    Vector3 high = corners[0];
    for (const Vector3& c : corners) {
        low = Vector3::Min(low, c);
        high = Vector3::Max(high, c);
    }
    return platform::Rect::MinMaxRect(low.x, low.y, high.x, high.y);
}

bool IsPointInFrustrum(const platform::Camera& targ, const Vector3& point, float normBorder) {
    const Vector3 v = targ.WorldToViewportPoint(point);
    // The depth test matters because points behind the camera can also project into the 0..1
    // range. A border of 0.1 accepts x and y between 0.1 and 0.9; from 0.5 on nothing passes.
    return v.z > 0.0f && v.x > normBorder && v.x < 1.0f - normBorder && v.y > normBorder &&
           v.y < 1.0f - normBorder;
}

bool IsInView(const platform::Camera& targ, const Vector3& worldPoint, float normPadding) {
    const Vector3 v = targ.WorldToViewportPoint(worldPoint);
    // A padding of 0.1 accepts x and y between -0.1 and 1.1.
    return v.z > 0.0f && v.x > -normPadding && v.x < 1.0f + normPadding && v.y > -normPadding &&
           v.y < 1.0f + normPadding;
}

bool IsOnScreen(const Vector3& worldPos, const platform::Camera* camera) {
    if (camera == nullptr) return false;
    const Vector3 s = camera->WorldToScreenPoint(worldPos);
    // Both edges count as on screen, so x equal to the width passes.
    return s.x >= 0.0f && s.x <= static_cast<float>(platform::Screen::width()) && s.y >= 0.0f &&
           s.y <= static_cast<float>(platform::Screen::height());
}

bool AreBoundsInView(const platform::Camera& targ, const platform::Bounds& bounds) {
    return platform::TestPlanesAABB(targ.frustumPlanes(), bounds);
}

void ForEachCorner(const platform::Bounds& bounds, const std::function<void(const Vector3&)>& action) {
    if (!action) return;
    static constexpr float kSigns[8][3] = {{1, 1, 1},   {-1, 1, 1}, {-1, -1, 1}, {1, -1, 1},
                                           {1, -1, -1}, {1, 1, -1}, {-1, 1, -1}, {-1, -1, -1}};
    const Vector3& c = bounds.center;
    const Vector3& e = bounds.extents;
    // Each sign picks a side of the centre: centre (1,2,3), extents (1,1,1) and signs (-1,1,1)
    // give (0,3,4).
    for (const auto& s : kSigns)
        action(Vector3(c.x + s[0] * e.x, c.y + s[1] * e.y, c.z + s[2] * e.z));
}

platform::Bounds WorldToScreenBounds(const platform::Camera& cam, const platform::Bounds& bounds) {
    // Starts as a zero-size box at the projected centre, so that Encapsulate grows it from there
    // and not from the origin.
    platform::Bounds screen(cam.WorldToScreenPoint(bounds.center), Vector3::zero);
    ForEachCorner(bounds, [&](const Vector3& corner) { screen.Encapsulate(cam.WorldToScreenPoint(corner)); });
    return screen;
}

// Absolute values add up the reach of each axis, whatever its sign, giving the half-size of the
// upright box around the turned one. A quarter turn about z takes (1,2,3) to (2,1,3).
Vector3 TransformExtents(const platform::Matrix4x4& m, const Vector3& e) {
    return {std::abs(e.x * m.m00) + std::abs(e.y * m.m01) + std::abs(e.z * m.m02),
            std::abs(e.x * m.m10) + std::abs(e.y * m.m11) + std::abs(e.z * m.m12),
            std::abs(e.x * m.m20) + std::abs(e.y * m.m21) + std::abs(e.z * m.m22)};
}

platform::Bounds TransformBounds(const platform::Matrix4x4& m, const platform::Bounds& bounds) {
    platform::Bounds result;
    // Only the centre takes the matrix's translation; the extents are sizes and must not shift.
    result.center = m.MultiplyPoint3x4(bounds.center);
    result.extents = TransformExtents(m, bounds.extents);
    return result;
}

// Ignores y, so (3,5,4) gives 25 and MagnitudeXZ gives 5. Compare it with a squared distance.
float SqrMagnitudeXZ(const Vector3& targ) {
    return targ.x * targ.x + targ.z * targ.z;
}
float MagnitudeXZ(const Vector3& targ) {
    return std::sqrt(SqrMagnitudeXZ(targ));
}

Vector3 WrapAngles(const Vector3& v) {
    return MathHelper::WrapAngles(v);
}

void ForEachTriangle(const std::vector<int>* triangles,
                     const std::function<void(int, int, int, int)>& action) {
    if (triangles == nullptr || !action) return;
    // Adding 2 to `t`, instead of subtracting it from the unsigned size, avoids wrap-around on
    // short lists. Seven indices give triangles 0 and 1, and the last index is ignored.
    for (std::size_t t = 0; t + 2 < triangles->size(); t += 3)
        action(static_cast<int>(t / 3), (*triangles)[t], (*triangles)[t + 1], (*triangles)[t + 2]);
}

int FindTriangle(const std::vector<int>* triangles, const std::function<bool(int, int, int, int)>& match) {
    if (triangles == nullptr || !match) return -1;
    for (std::size_t t = 0; t + 2 < triangles->size(); t += 3)
        if (match(static_cast<int>(t / 3), (*triangles)[t], (*triangles)[t + 1], (*triangles)[t + 2]))
            return static_cast<int>(t / 3);
    return -1;
}

}  // namespace Extensions
