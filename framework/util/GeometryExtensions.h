#pragma once
// Geometry and camera tests: local transforms, rectangles, boxes, view tests, triangles.

#include <functional>
#include <vector>

#include "platform/camera/Camera.h"
#include "platform/math/Bounds.h"
#include "platform/math/Matrix4x4.h"
#include "platform/math/Rect.h"
#include "platform/math/Vector2.h"
#include "platform/math/Vector3.h"
#include "platform/scene/Transform.h"
#include "platform/ui/RectTransform.h"

namespace Extensions {

// `t`'s local placement applied to `p`: the point in the parent's space.
platform::Vector3 LocalTransformPoint(const platform::Transform& t, const platform::Vector3& p);
platform::Vector3 LocalTransformVector(const platform::Transform& t, const platform::Vector3& v);
platform::Vector3 LocalTransformDirection(const platform::Transform& t, const platform::Vector3& d);

platform::Vector2 Divide(const platform::Vector2& targ, const platform::Vector2& other);
platform::Vector2 Multiply(const platform::Vector2& targ, const platform::Vector2& other);

platform::Rect Translate(const platform::Rect& target, float x, float y);
platform::Rect Translate(const platform::Rect& target, const platform::Vector2& offset);
// The smallest rectangle containing both.
platform::Rect Combine(const platform::Rect& thisRect, const platform::Rect& otherRect);
// The rectangle spanned by the four world corners (screen pixels on the screen-space canvas).
// `isZeroBottom` changes nothing: screen pixels already start at the bottom.
platform::Rect GetScreenSpaceRect(const platform::RectTransform& rt, bool isZeroBottom = false);

// In front of the camera and strictly inside the viewport shrunk by `normBorder` on each side.
bool IsPointInFrustrum(const platform::Camera& targ, const platform::Vector3& point, float normBorder = 0.0f);
// In front of the camera and strictly inside the viewport grown by `normPadding` on each side.
bool IsInView(const platform::Camera& targ, const platform::Vector3& worldPoint, float normPadding = 0.0f);
// Within the screen's pixels (depth not tested); false without a camera.
bool IsOnScreen(const platform::Vector3& worldPos, const platform::Camera* camera);

// True when the box touches the camera's view frustum (its six planes against the box).
bool AreBoundsInView(const platform::Camera& targ, const platform::Bounds& bounds);

// The eight corners in the order (+,+,+), (-,+,+), (-,-,+), (+,-,+), (+,-,-), (+,+,-), (-,+,-), (-,-,-).
void ForEachCorner(const platform::Bounds& bounds,
                   const std::function<void(const platform::Vector3&)>& action);
// The box around the screen points of the centre and the eight corners.
platform::Bounds WorldToScreenBounds(const platform::Camera& cam, const platform::Bounds& bounds);
platform::Vector3 TransformExtents(const platform::Matrix4x4& m, const platform::Vector3& extents);
platform::Bounds TransformBounds(const platform::Matrix4x4& m, const platform::Bounds& bounds);

float SqrMagnitudeXZ(const platform::Vector3& targ);
float MagnitudeXZ(const platform::Vector3& targ);
// Each component wrapped into [-180, 180).
platform::Vector3 WrapAngles(const platform::Vector3& v);

// For each full group of three indices: action(triangle number, i0, i1, i2).
void ForEachTriangle(const std::vector<int>* triangles,
                     const std::function<void(int, int, int, int)>& action);
// The number of the first triangle `match` accepts, or -1.
int FindTriangle(const std::vector<int>* triangles, const std::function<bool(int, int, int, int)>& match);

}  // namespace Extensions
