/*
 * Checks the geometric shapes Plane, Ray, Bounds and Rect, above all at their borders: points on a
 * plane, touching boxes, rays that start inside and rectangles of negative size. Ray normalises
 * its direction, so the distances reported by Plane::Raycast and Bounds::IntersectRay are lengths
 * along the ray. The two Rect tests at the end show how its half-open edges differ from the closed
 * faces of Bounds.
 */
#include <gtest/gtest.h>

#include "platform/math/Bounds.h"
#include "platform/math/Plane.h"
#include "platform/math/Ray.h"
#include "platform/math/Rect.h"
#include "tests/platform/math/MathExpect.h"

namespace platform {
namespace {

using test::Near;

TEST(Plane, DistanceIsSignedAndNegativeOfTheOffset) {
    const Plane floor(Vector3{0, 5, 0}, Vector3{0, 2, 0});  // normal normalised
    EXPECT_TRUE(Near(floor.normal, Vector3::up));
    // The stored distance is -Dot(normal, point on plane), so a floor at height 2 has -2, and the
    // signed distance of a point is Dot(normal, point) + distance.
    EXPECT_FLOAT_EQ(floor.distance, -2.0f);
    struct Case {
        Vector3 point;
        float distance;
        bool side;
    };
    // A point exactly on the plane is not on the positive side, as the second row shows.
    const Case cases[] = {{{0, 5, 0}, 3.0f, true}, {{7, 2, -1}, 0.0f, false}, {{0, 0, 0}, -2.0f, false}};
    for (const Case& c : cases) {
        EXPECT_FLOAT_EQ(floor.GetDistanceToPoint(c.point), c.distance) << c.point;
        EXPECT_EQ(floor.GetSide(c.point), c.side) << c.point;
    }
    EXPECT_TRUE(floor.SameSide({0, 3, 0}, {9, 9, 9}));
    EXPECT_FALSE(floor.SameSide({0, 3, 0}, {0, 1, 0}));
    EXPECT_TRUE(Near(floor.ClosestPointOnPlane({4, 9, -3}), {4, 2, -3}));
}

TEST(Plane, ThreePointsFollowTheirWinding) {
    // The normal follows Cross(b - a, c - a), here Cross(+z, +x) = +y. Swapping the last two
    // points flips it.
    const Plane p(Vector3{0, 1, 0}, Vector3{0, 1, 1}, Vector3{1, 1, 0});
    EXPECT_TRUE(Near(p.normal, Vector3::up));
    EXPECT_FLOAT_EQ(p.distance, -1.0f);
    const Plane reversed(Vector3{0, 1, 0}, Vector3{1, 1, 0}, Vector3{0, 1, 1});
    EXPECT_TRUE(Near(reversed.normal, Vector3::down));
    // Degenerate (collinear) points give a zero normal rather than NaN.
    EXPECT_TRUE(
        Near(Plane(Vector3{0, 0, 0}, Vector3{1, 1, 1}, Vector3{2, 2, 2}).normal, Vector3::zero, 0.0f));
}

TEST(Plane, RaycastReportsHitsParallelRaysAndPlanesBehind) {
    const Plane floor(Vector3::up, 0.0f);
    float enter = -1;
    // The direction {0, -2, 0} is reduced to unit length by Ray, so enter is 10, a length and not
    // the 5 steps of the original vector.
    EXPECT_TRUE(floor.Raycast(Ray({0, 10, 0}, {0, -2, 0}), enter));
    EXPECT_FLOAT_EQ(enter, 10.0f);
    EXPECT_TRUE(floor.Raycast(Ray({0, 10, 0}, {1, -1, 0}), enter));
    // The ray runs at 45 degrees, so the way down from height 10 is 10 * sqrt(2).
    EXPECT_NEAR(enter, 14.142136f, 1e-4f);
    // A miss writes enter too: 0 for a parallel ray and a negative distance for a plane behind the
    // origin. The return value, not enter, tells whether there was a hit.
    EXPECT_FALSE(floor.Raycast(Ray({0, 10, 0}, {1, 0, 0}), enter));
    EXPECT_EQ(enter, 0.0f);
    EXPECT_FALSE(floor.Raycast(Ray({0, 10, 0}, {0, 1, 0}), enter));
    EXPECT_FLOAT_EQ(enter, -10.0f);
}

TEST(Plane, FlipAndTranslate) {
    Plane p(Vector3::up, Vector3{0, 2, 0});
    // flipped() returns a new plane and leaves p alone, while Flip() below changes p itself.
    const Plane f = p.flipped();
    EXPECT_TRUE(Near(f.normal, Vector3::down));
    EXPECT_FLOAT_EQ(f.GetDistanceToPoint({0, 5, 0}), -3.0f);
    // Translating moves the plane's points with it.
    const Plane moved = Plane::Translate(p, {4, 3, 0});
    // Only the part of the offset along the normal matters: the floor rises from 2 to 5, and the 4
    // along x has no effect.
    EXPECT_FLOAT_EQ(moved.GetDistanceToPoint({1, 5, 1}), 0.0f);
    p.Flip();
    EXPECT_FLOAT_EQ(p.distance, 2.0f);
}

TEST(Ray, DirectionIsNormalised) {
    Ray ray({1, 2, 3}, {0, 0, 10});
    EXPECT_TRUE(Near(ray.direction(), Vector3::forward));
    EXPECT_TRUE(Near(ray.GetPoint(2.5f), {1, 2, 5.5f}));
    // The setter normalises as the constructor does, so the unit length survives a change of
    // direction.
    ray.direction({-3, 0, 0});
    EXPECT_TRUE(Near(ray.direction(), Vector3::left));
    // A zero direction stays zero and does not become NaN.
    EXPECT_TRUE(Near(Ray(Vector3::zero, Vector3::zero).direction(), Vector3::zero, 0.0f));
}

TEST(Bounds, CentreExtentsAndDerivedEdges) {
    // The constructor takes the full size, while the extents field stores half of it.
    Bounds b({1, 2, 3}, {2, 4, 6});
    EXPECT_TRUE(Near(b.extents, {1, 2, 3}));
    EXPECT_TRUE(Near(b.min(), {0, 0, 0}));
    EXPECT_TRUE(Near(b.max(), {2, 4, 6}));
    EXPECT_TRUE(Near(b.size(), {2, 4, 6}));
    b.SetMinMax({-1, -1, -1}, {3, 1, 1});
    EXPECT_TRUE(Near(b.center, {1, 0, 0}));
    EXPECT_TRUE(Near(b.extents, {2, 1, 1}));
    // Setting one corner keeps the opposite one, so the centre moves: x from -1 to 5 has its
    // middle at 2.
    b.max({5, 1, 1});
    EXPECT_TRUE(Near(b.min(), {-1, -1, -1}));
    EXPECT_TRUE(Near(b.center, {2, 0, 0}));
}

TEST(Bounds, EncapsulateGrowsOnlyAsNeeded) {
    Bounds b(Vector3::zero, {2, 2, 2});
    b.Encapsulate(Vector3{0.5f, 0, 0});  // inside: unchanged
    EXPECT_TRUE(Near(b.min(), {-1, -1, -1}));
    EXPECT_TRUE(Near(b.max(), {1, 1, 1}));
    b.Encapsulate(Vector3{3, -2, 0});
    EXPECT_TRUE(Near(b.min(), {-1, -2, -1}));
    EXPECT_TRUE(Near(b.max(), {3, 1, 1}));
    // The added box reaches from 9.5 to 10.5 in z, so both its corners count, not just its centre.
    b.Encapsulate(Bounds({0, 0, 10}, {1, 1, 1}));
    EXPECT_TRUE(Near(b.min(), {-1, -2, -1}));
    EXPECT_TRUE(Near(b.max(), {3, 1, 10.5f}));
    // A default (zero-size at the origin) box takes the origin into account.
    Bounds fromNothing;
    fromNothing.Encapsulate(Vector3{2, 2, 2});
    EXPECT_TRUE(Near(fromNothing.min(), Vector3::zero));
    EXPECT_TRUE(Near(fromNothing.max(), {2, 2, 2}));
}

TEST(Bounds, ExpandContainsIntersectsAndClosestPoint) {
    Bounds b(Vector3::zero, {2, 2, 2});
    EXPECT_TRUE(b.Contains({1, 1, 1}));  // faces included
    EXPECT_FALSE(b.Contains({1.01f, 0, 0}));
    // The second box starts at x = 1, exactly where the first ends, and shared faces count as
    // intersecting. At 2.1 in the next check a gap of 0.1 remains.
    EXPECT_TRUE(b.Intersects(Bounds({2, 0, 0}, {2, 2, 2})));  // touching faces
    EXPECT_FALSE(b.Intersects(Bounds({2.1f, 0, 0}, {2, 2, 2})));
    // Each axis is clamped on its own, so y = 0.5 is kept while x and z move to the nearest face.
    EXPECT_TRUE(Near(b.ClosestPoint({5, 0.5f, -3}), {1, 0.5f, -1}));
    EXPECT_TRUE(Near(b.ClosestPoint({0.2f, 0.3f, 0.4f}), {0.2f, 0.3f, 0.4f}));
    EXPECT_FLOAT_EQ(b.SqrDistance({4, 0, 0}), 9.0f);
    // The amount is added to the full size, so each face moves out by half of it, here 1.
    b.Expand(2.0f);
    EXPECT_TRUE(Near(b.size(), {4, 4, 4}));
    b.Expand({0, 2, 0});
    EXPECT_TRUE(Near(b.size(), {4, 6, 4}));
}

TEST(Bounds, IntersectRay) {
    const Bounds b({0, 0, 10}, {2, 2, 2});
    float distance = -1;
    EXPECT_TRUE(b.IntersectRay(Ray(Vector3::zero, Vector3::forward), distance));
    EXPECT_FLOAT_EQ(distance, 9.0f);
    EXPECT_FALSE(b.IntersectRay(Ray(Vector3::zero, Vector3::back)));
    EXPECT_FALSE(b.IntersectRay(Ray({5, 0, 0}, Vector3::forward)));
    // The distance never goes behind the ray: from the centre of the box it is 0, not the negative
    // distance to the face already passed.
    EXPECT_TRUE(b.IntersectRay(Ray({0, 0, 10}, Vector3::up), distance));
    EXPECT_EQ(distance, 0.0f);  // starts inside
}

TEST(Rect, EdgesCentreAndSetters) {
    Rect r(1, 2, 4, 6);
    EXPECT_EQ(r.xMax(), 5.0f);
    EXPECT_EQ(r.yMax(), 8.0f);
    EXPECT_TRUE(Near(r.center(), {3, 5}));
    // The edge setters move one side and resize: with xMax fixed at 5, setting xMin to 0 makes the
    // width 5.
    r.xMin(0);  // keeps xMax
    EXPECT_EQ(r.x, 0.0f);
    EXPECT_EQ(r.width, 5.0f);
    r.yMax(10);
    EXPECT_EQ(r.height, 8.0f);
    // The centre setter moves the rectangle without resizing. The earlier edits left it 5 by 8, so
    // the corner lands at {-2.5, -4}.
    r.center({0, 0});
    EXPECT_TRUE(Near(r.position(), {-2.5f, -4}));
    EXPECT_TRUE(Rect::MinMaxRect(1, 2, 4, 8) == Rect(1, 2, 3, 6));
}

TEST(Rect, ContainsIsHalfOpenAndInverseOnlyWhenAllowed) {
    const Rect r(0, 0, 10, 10);
    // The minimum edges belong to the rectangle and the maximum edges do not, so a point on the
    // border of two neighbours is found in only one of them.
    EXPECT_TRUE(r.Contains(Vector2{0, 0}));
    EXPECT_TRUE(r.Contains(Vector2{9.99f, 5}));
    EXPECT_FALSE(r.Contains(Vector2{10, 5}));
    EXPECT_FALSE(r.Contains(Vector2{5, -0.01f}));
    // The Vector3 overload ignores z.
    EXPECT_TRUE(r.Contains(Vector3{5, 5, 100}));
    // Negative sizes make this span 0 to 10 from the far corner, so its minimum lies above its
    // maximum and nothing is inside unless inverse rectangles are allowed.
    const Rect inverted(10, 10, -10, -10);
    EXPECT_FALSE(inverted.Contains(Vector2{5, 5}));
    EXPECT_TRUE(inverted.Contains(Vector2{5, 5}, true));
}

TEST(Rect, OverlapsNeedsSharedInterior) {
    const Rect r(0, 0, 10, 10);
    EXPECT_TRUE(r.Overlaps(Rect(5, 5, 10, 10)));
    EXPECT_FALSE(r.Overlaps(Rect(10, 0, 5, 5)));  // touching edges
    // This one runs from x = 15 back to 5. Taken literally its xMin of 15 lies right of r; with
    // the flag set the edges are put in order and 5 to 15 overlaps.
    EXPECT_FALSE(r.Overlaps(Rect(15, 5, -10, 2)));
    EXPECT_TRUE(r.Overlaps(Rect(15, 5, -10, 2), true));
}

}  // namespace
}  // namespace platform
