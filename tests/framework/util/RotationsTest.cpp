/*
 * Checks rotations given as axis vectors, a position with rotation, and a wrapper that edits the
 * rotation of a live scene transform. The value types are compared with the quaternion they were
 * built from, and the scene tests compare them with world placement. Setting one axis turns the
 * whole frame, so those tests also check the axes that should stay put.
 */
#include <gtest/gtest.h>

#include "framework/util/EngineText.h"
#include "framework/util/EngineTransformRotationWrapper.h"
#include "framework/util/Rotation3d.h"
#include "framework/util/SimpleTransform.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/Transform.h"
#include "platform/scene/World.h"
#include "tests/support/WorldFixture.h"

namespace {

using platform::Quaternion;
using platform::Vector3;
using VelmEngine::EngineText;
using VelmEngine::Rotation3d;

// Compares by component with an absolute tolerance. Callers pass 1e-4 for longer vectors and round
// trips, where float rounding errors grow.
void ExpectNear(const Vector3& expected, const Vector3& actual, float tolerance = 1e-5f) {
    EXPECT_NEAR(expected.x, actual.x, tolerance);
    EXPECT_NEAR(expected.y, actual.y, tolerance);
    EXPECT_NEAR(expected.z, actual.z, tolerance);
}

// Other tests pick entries by index, 1 and 2, so new samples belong at the end.
const Quaternion kSamples[] = {
    Quaternion::identity,
    Quaternion::Euler(30, 45, 60),
    Quaternion::Euler(-90, 10, 170),
    Quaternion::AngleAxis(123.0f, Vector3(1, 2, 3).normalized()),
};

TEST(Rotation3d, AxesAreTheQuaternionsAxes) {
    const Rotation3d identity(Quaternion::identity);
    // The identity gives exact zeros and ones, so these compare without a tolerance; the samples
    // below need one.
    EXPECT_EQ(Vector3(1, 0, 0), identity._pRight());
    EXPECT_EQ(Vector3(0, 1, 0), identity._pUp());
    EXPECT_EQ(Vector3(0, 0, 1), identity._pForward());
    for (const Quaternion& q : kSamples) {
        SCOPED_TRACE(testing::Message() << q);
        const Rotation3d r(q);
        ExpectNear(q * Vector3::right, r._pRight());
        ExpectNear(q * Vector3::up, r._pUp());
        ExpectNear(q * Vector3::forward, r._pForward());
        const Vector3 v(0.3f, -2.0f, 5.0f);
        ExpectNear(q * v, r.RotateVector(v), 1e-4f);
        ExpectNear(v, r.InverseRotateVector(r.RotateVector(v)), 1e-4f);
        // The transposed axes are the rows of the rotation matrix.
        EXPECT_EQ(r._pRight().y, r._pTransposedUp().x);
        // Component i of a transposed axis comes from axis i, in the order right, up, forward. The
        // z of the transposed right is therefore the x of forward.
        EXPECT_EQ(r._pForward().x, r._pTransposedRight().z);
    }
    Rotation3d changed;
    // Replacing the quaternion has to renew the axes as well, or up would still belong to the old
    // rotation.
    changed._pQuaternion(kSamples[1]);
    ExpectNear(kSamples[1] * Vector3::up, changed._pUp());
    changed.SetIdentity();
    EXPECT_EQ(Vector3(0, 0, 1), changed._pForward());
}

TEST(Rotation3d, IndexersGiveZeroOutsideTheirRange) {
    const Rotation3d r(kSamples[1]);
    EXPECT_EQ(r._pRight(), r[0]);
    EXPECT_EQ(r._pUp(), r[1]);
    EXPECT_EQ(r._pForward(), r[2]);
    EXPECT_EQ(Vector3::zero, r[3]);
    EXPECT_EQ(Vector3::zero, r[-1]);
    // The first index picks the axis and the second its component, so (1, 2) is the z of up.
    EXPECT_EQ(r._pUp().z, r(1, 2));
    EXPECT_EQ(r._pForward().x, r(2, 0));
    EXPECT_EQ(0.0f, r(1, 3));
    EXPECT_EQ(0.0f, r(0, -1));
    EXPECT_EQ(0.0f, r(5, 0));
}

TEST(Rotation3d, SettingAnAxisKeepsTheOtherAsAHint) {
    Rotation3d r(Quaternion::identity);
    // The input has length 1.41 and is normalized, giving about (0.707, 0, 0.707). Up is already
    // perpendicular to it and stays as it is.
    r._pForward(Vector3(1, 0, 1));
    ExpectNear(Vector3(1, 0, 1).normalized(), r._pForward());
    ExpectNear(Vector3::up, r._pUp());

    r.SetIdentity();
    // Right is perpendicular to the new up and can stay, so it is forward that has to tilt.
    r._pUp(Vector3(0, 1, -1));
    ExpectNear(Vector3(0, 1, -1).normalized(), r._pUp());
    ExpectNear(Vector3::right, r._pRight());

    r.SetIdentity();
    // This is a quarter turn about up: right moves from x to -z, and forward from z to x.
    r._pRight(Vector3(0, 0, -1));
    ExpectNear(Vector3(0, 0, -1), r._pRight());
    ExpectNear(Vector3::up, r._pUp());
    ExpectNear(Vector3::right, r._pForward());
}

TEST(Rotation3d, TextForm) {
    const Rotation3d r(Quaternion::identity);
    EXPECT_EQ("[" + EngineText(Vector3::right) + "," + EngineText(Vector3::up) + "," +
                  EngineText(Vector3::forward) + "]",
              r.ToString());
}

TEST(SimpleTransform, MapsPointsAndDirectionsBothWays) {
    const Quaternion q = kSamples[2];
    const SimpleTransform tm(Vector3(1, 2, 3), q);
    const Vector3 p(4, -5, 6);
    // A point is rotated first and then moved by the position; a direction is just rotated.
    ExpectNear(Vector3(1, 2, 3) + q * p, tm.TransformPoint(p), 1e-4f);
    ExpectNear(q * p, tm.TransformDirection(p), 1e-4f);
    ExpectNear(p, tm.InverseTransformPoint(tm.TransformPoint(p)), 1e-4f);
    ExpectNear(p, tm.InverseTransformDirection(tm.TransformDirection(p)), 1e-4f);
    EXPECT_EQ(tm.up(), tm[1]);
    // Index 3 is out of range and does not mean the position, which is (1, 2, 3) here.
    EXPECT_EQ(Vector3::zero, tm[3]);
    EXPECT_EQ(tm.forward().y, tm(2, 1));
    EXPECT_EQ(0.0f, tm(2, 3));

    SimpleTransform changed = tm;
    changed.rotation(Quaternion::identity);
    EXPECT_EQ(Vector3::right, changed.right());
    changed.position(Vector3(9, 9, 9));
    // With the rotation reset, the point is only shifted: (1, 0, 0) plus (9, 9, 9).
    ExpectNear(Vector3(10, 9, 9), changed.TransformPoint(Vector3(1, 0, 0)));
    changed.SetIdentity();
    EXPECT_EQ(Vector3::zero, changed.position());
    EXPECT_EQ(Quaternion::identity, changed.rotation());
    EXPECT_EQ("[" + EngineText(Vector3::right) + "," + EngineText(Vector3::up) + "," +
                  EngineText(Vector3::forward) + "," + EngineText(Vector3::zero) + "]",
              changed.ToString());
}

class EngineTransformRotations : public velm::test::WorldFixture {};

TEST_F(EngineTransformRotations, ValueTypesReadTheWorldPlacement) {
    platform::SceneObject* parent = &platform::SceneObject::Create("Parent");
    platform::SceneObject* child = &platform::SceneObject::Create("Child");
    child->transform().SetParent(&parent->transform(), false);
    parent->transform().position(Vector3(0, 10, 0));
    // A quarter turn about up carries forward onto right. The child's local (0, 0, 2) becomes (2,
    // 0, 0) and, with the parent's height of 10, ends at (2, 10, 0).
    parent->transform().rotation(Quaternion::AngleAxis(90.0f, Vector3::up));
    child->transform().localPosition(Vector3(0, 0, 2));

    const Rotation3d rotation(child->transform());
    ExpectNear(Vector3::right, rotation._pForward());
    const SimpleTransform simple = child->transform();
    ExpectNear(Vector3(2, 10, 0), simple.position());
    ExpectNear(child->transform().TransformPoint(Vector3(1, 1, 1)), simple.TransformPoint(Vector3(1, 1, 1)));
}

TEST_F(EngineTransformRotations, WrapperReadsAndSetsTheWorldRotation) {
    platform::SceneObject& object = platform::SceneObject::Create("Turret");
    platform::Transform& tm = object.transform();
    VelmEngine::EngineTransformRotationWrapper wrapper(&tm);
    // The calls below go through the interface, and tm is read directly to show that they reach
    // the scene object.
    VelmEngine::IRotation3D& rotation = wrapper;

    rotation._pQuaternion(Quaternion::AngleAxis(90.0f, Vector3::up));
    ExpectNear(Vector3::right, rotation._pForward());
    ExpectNear(tm.right(), rotation._pRight());

    // The length of 3 does not matter; just the direction is taken.
    rotation._pForward(Vector3(0, 0, -3));
    ExpectNear(Vector3(0, 0, -1), tm.forward());
    ExpectNear(Vector3::up, tm.up());

    // Forward was -z before this call, so right points to -x. That axis is perpendicular to the
    // new up and is kept.
    rotation._pUp(Vector3(0, 1, 1));
    ExpectNear(Vector3(0, 1, 1).normalized(), tm.up());
    ExpectNear(Vector3::left, tm.right());

    rotation._pRight(Vector3::right);
    ExpectNear(Vector3::right, rotation._pRight());

    // Once the object is destroyed, the wrapper reads as the identity rotation. The last write has
    // no check after it: the test asks just that the call returns.
    platform::DestroyImmediate(object);
    EXPECT_EQ(Quaternion::identity, rotation._pQuaternion());
    EXPECT_EQ(Vector3::forward, rotation._pForward());
    rotation._pUp(Vector3::right);
}

}  // namespace
