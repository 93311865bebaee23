// TransformPoints walks the parents once for many points; each result must be the very float
// that TransformPoint gives for that point alone (layout compares rectangles exactly).

#include <cstring>
#include <vector>

#include <gtest/gtest.h>

#include "platform/math/Quaternion.h"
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

bool SameBits(const Vector3& a, const Vector3& b) {
    return std::memcmp(&a, &b, sizeof(Vector3)) == 0;
}

TEST_F(TransformPointsTest, GivesBitForBitWhatTransformPointGivesForEachPoint) {
    // Turned, unevenly scaled and offset levels, one left as the identity, one mirrored.
    struct Level {
        Vector3 position;
        Vector3 euler;
        Vector3 scale;
    };
    const Level levels[] = {
        {{1.5f, -2.25f, 3.1f}, {10, 20, 30}, {1, 1, 1}},
        {{0, 0, 0}, {0, 0, 0}, {1, 1, 1}},
        {{-7.3f, 0.001f, 12}, {-45, 91, 3}, {2.5f, 0.3f, 1.7f}},
        {{100, 200, -300}, {179, -33, 270}, {-1, 1, 0.5f}},
    };
    Transform* parent = nullptr;
    Transform* leaf = nullptr;
    for (const Level& level : levels) {
        Transform& t = SceneObject::Create("Level").transform();
        t.SetParent(parent, false);
        t.localPosition(level.position);
        t.localRotation(Quaternion::Euler(level.euler));
        t.localScale(level.scale);
        parent = leaf = &t;
    }
    std::vector<Vector3> points = {
        {0, 0, 0}, {-0.0f, -0.0f, -0.0f}, {1, 2, 3}, {-540, 960, 0.25f}, {1e-7f, -3e5f, 42}};
    const std::vector<Vector3> originals = points;
    leaf->TransformPoints(points);
    for (std::size_t i = 0; i < points.size(); ++i) {
        const Vector3 one = leaf->TransformPoint(originals[i]);
        EXPECT_TRUE(SameBits(points[i], one))
            << "point " << i << ": " << points[i].x << ", " << points[i].y << ", " << points[i].z
            << " against " << one.x << ", " << one.y << ", " << one.z;
    }
}

}  // namespace
}  // namespace velm::test
