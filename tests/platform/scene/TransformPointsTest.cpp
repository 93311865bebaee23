// TransformPoints walks the parents once for many points, and both it and TransformPoint take a
// shorter way through levels that do not turn; each result must be the very float of the full
// product of every level (layout compares rectangles exactly).

#include <initializer_list>
#include <limits>
#include <vector>

#include <gtest/gtest.h>

#include "platform/math/Quaternion.h"
#include "platform/math/SameBits.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/Transform.h"
#include "tests/support/WorldFixture.h"

namespace velm::test {
namespace {

using platform::Quaternion;
using platform::SceneObject;
using platform::Transform;
using platform::Vector3;

class TransformPointsTest : public WorldFixture {};

// The definition: each level's full product, from the transform up to the root.
Vector3 FullProduct(const Transform& transform, Vector3 point) {
    for (const Transform* t = &transform; t != nullptr; t = t->parent())
        point = t->localPosition() + t->localRotation() * Vector3::Scale(t->localScale(), point);
    return point;
}

struct Level {
    Vector3 position;
    Quaternion rotation;
    Vector3 scale;
};

// The levels as a chain of transforms, root first; gives the last.
Transform* Chain(std::initializer_list<Level> levels) {
    Transform* parent = nullptr;
    for (const Level& level : levels) {
        Transform& t = SceneObject::Create("Level").transform();
        t.SetParent(parent, false);
        t.localPosition(level.position);
        t.localRotation(level.rotation);
        t.localScale(level.scale);
        parent = &t;
    }
    return parent;
}

// TransformPoint on each input, and TransformPoints on all of them together, against the full
// product, bit for bit.
void ExpectFullProducts(const Transform& from, const std::vector<Vector3>& inputs) {
    std::vector<Vector3> points = inputs;
    from.TransformPoints(points);
    for (std::size_t i = 0; i < inputs.size(); ++i) {
        const Vector3 one = FullProduct(from, inputs[i]);
        EXPECT_TRUE(SameBits(from.TransformPoint(inputs[i]), one)) << "TransformPoint, point " << i;
        EXPECT_TRUE(SameBits(points[i], one))
            << "point " << i << ": " << points[i].x << ", " << points[i].y << ", " << points[i].z
            << " against " << one.x << ", " << one.y << ", " << one.z;
    }
}

TEST_F(TransformPointsTest, GivesBitForBitTheFullProductForEachPoint) {
    // Turned, unevenly scaled and offset levels, one left as the identity, one mirrored.
    const Transform* leaf = Chain({
        {{1.5f, -2.25f, 3.1f}, Quaternion::Euler(10, 20, 30), {1, 1, 1}},
        {{0, 0, 0}, Quaternion::Euler(0, 0, 0), {1, 1, 1}},
        {{-7.3f, 0.001f, 12}, Quaternion::Euler(-45, 91, 3), {2.5f, 0.3f, 1.7f}},
        {{100, 200, -300}, Quaternion::Euler(179, -33, 270), {-1, 1, 0.5f}},
    });
    ExpectFullProducts(*leaf,
                       {{0, 0, 0}, {-0.0f, -0.0f, -0.0f}, {1, 2, 3}, {-540, 960, 0.25f}, {1e-7f, -3e5f, 42}});
}

TEST_F(TransformPointsTest, LevelsThatDoNotTurnKeepEverySignedZeroInfinityAndNaNOfTheFullProduct) {
    // Unturned levels take a shorter way; it must give the full product's bits, signed zeros
    // included, and leave points that are not finite (or that scaling overflows) to the full
    // product, whose 0 * inf makes NaN.
    const float inf = std::numeric_limits<float>::infinity();
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // Root first; each level is the parent of the next.
    Transform* leaf = Chain({
        {{0, -0.0f, 5}, Quaternion::identity, {1, 1, 1}},        // a -0 offset: the full way
        {{0, 0, 0}, Quaternion::identity, {2, -1, 0.5f}},        // mirrors, halves
        {{-3, 0, 1e30f}, Quaternion::identity, {1, 1, 1}},       // plain move
        {{0, 0, 0}, Quaternion(-0.0f, 0, -0.0f, 1), {1, 1, 1}},  // a -0 in the rotation: the full way
        {{0, 0, 0}, Quaternion::identity, {3e38f, 1, 1}},        // overflows to inf
        {{1, 2, 3}, Quaternion::Euler(0, 90, 0), {1, 1, 1}},     // turned
    });
    const std::vector<Vector3> inputs = {{0, 0, 0},     {-0.0f, -0.0f, -0.0f}, {1, -2, 3},
                                         {inf, 0, 1},   {nan, 1, 2},           {-0.0f, 5, -0.0f},
                                         {3e38f, 1, 1}, {-inf, -0.0f, 0},      {1, -0.0f, 2}};
    // Each point alone, and all together, from every level of the chain up.
    for (Transform* from = leaf; from != nullptr; from = from->parent()) {
        ExpectFullProducts(*from, inputs);
        for (std::size_t i = 0; i < inputs.size(); ++i) {
            std::vector<Vector3> single = {inputs[i]};
            from->TransformPoints(single);
            EXPECT_TRUE(SameBits(single[0], FullProduct(*from, inputs[i]))) << "point " << i << " alone";
        }
    }
}

}  // namespace
}  // namespace velm::test
