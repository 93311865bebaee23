/*
 * Changes single components of colours and vectors, maps between the flat XY plane and the ground
 * plane XZ, outlines circles with editor gizmos and tests points against padded rectangles. The
 * values to change arrive as copies, so the caller's own stay as they were and only the returned
 * ones carry the change. The component overload of the circle drawer supplies a centre and an
 * upward normal, then hands over to the other one.
 */
#include "game/ProjectExtensions.h"

#include <cmath>
#include <string>

#include "platform/core/Log.h"
#include "platform/math/Mathf.h"
#include "platform/math/Matrix4x4.h"
#include "platform/math/Quaternion.h"
#include "platform/scene/Component.h"
#include "platform/scene/Gizmos.h"
#include "platform/scene/Transform.h"

using platform::Vector2;
using platform::Vector3;

platform::Color ProjectExtensions::SetAlpha(platform::Color targ, float alpha) {
    targ.a = alpha;
    return targ;
}

Vector3 ProjectExtensions::SetX(Vector3 targ, float x) {
    targ.x = x;
    return targ;
}

Vector3 ProjectExtensions::SetY(Vector3 targ, float y) {
    targ.y = y;
    return targ;
}

Vector3 ProjectExtensions::SetZ(Vector3 targ, float z) {
    targ.z = z;
    return targ;
}

Vector3 ProjectExtensions::ClampY(Vector3 target, float minY) {
    target.y = platform::Mathf::Max(target.y, minY);
    return target;
}

Vector3 ProjectExtensions::XYtoXZ(Vector2 targ) {
    return {targ.x, 0, targ.y};
}

Vector2 ProjectExtensions::XZtoXY(Vector3 targ) {
    return {targ.x, targ.z};
}

void ProjectExtensions::DrawCircleGizmo(const platform::Component* targ, float radius, int numSegments,
                                        float angleStart, float angleEnd) {
    if (targ == nullptr) return;
    DrawCircleGizmo(targ->transform().position(), Vector3::up, radius, numSegments, angleStart, angleEnd);
}

void ProjectExtensions::DrawCircleGizmo(const Vector3& position, const Vector3& normal, float radius,
                                        int numSegments, float angleStart, float angleEnd) {
    if (numSegments < 1) {
        platform::Log::Error(LOG_TAG,
                             "A circle needs at least one segment, not " + std::to_string(numSegments));
        return;
    }
    // The gizmo matrix is shared state, so it is put back after the loop; a return added in
    // between would leave later gizmos scaled and turned.
    const platform::Matrix4x4 saved = platform::Gizmos::matrix();
    // Centre, facing and radius all sit in the matrix, which leaves the loop with plain points of
    // a unit circle.
    platform::Gizmos::matrix(platform::Matrix4x4::TRS(position, platform::Quaternion::LookRotation(normal),
                                                      Vector3(radius, radius, radius)));
    // The step divides the full circle, not the arc. With 36 segments it is 10 degrees, so an arc
    // from 0 to 95 draws ten lines and ends at 100.
    const float step = 2 * platform::Mathf::PI / static_cast<float>(numSegments);
    const float end = angleEnd * platform::Mathf::Deg2Rad;
    float a = angleStart * platform::Mathf::Deg2Rad;
    while (a < end) {
        const float next = a + step;
        // At huge angles the step can vanish in rounding; stop rather than loop for ever.
        if (!(next > a)) break;
        platform::Gizmos::DrawLine(Vector3(std::sin(a), std::cos(a), 0),
                                   Vector3(std::sin(next), std::cos(next), 0));
        a = next;
    }
    platform::Gizmos::matrix(saved);
}

bool ProjectExtensions::Contains(const platform::Rect& targ, const Vector2& point, float padding) {
    // With xMin 0, xMax 10 and padding 2, x = 11.9 is inside and x = 12 is not.
    return point.x > targ.xMin() - padding && point.x < targ.xMax() + padding &&
           point.y > targ.yMin() - padding && point.y < targ.yMax() + padding;
}
