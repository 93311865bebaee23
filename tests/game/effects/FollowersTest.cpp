/*
 * Covers two components that move an object after another: CamFollow, which trails a target until
 * the miner reaches a stopping point, and SmoothedTransform, which smooths position axes and yaw
 * separately. The smoothing formulas are tested directly as static functions, without a world. The
 * component tests then place points in the scene, run frames of a chosen length and compare the
 * resulting positions. Frame lengths matter here, since the expected numbers are worked out from
 * them.
 */
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "game/CameraEffects.h"
#include "platform/math/Mathf.h"
#include "platform/math/Quaternion.h"
#include "tests/game/effects/EffectsFixture.h"

namespace velm::test {
namespace {

using Lines = std::vector<std::string>;
using platform::SceneObject;
using platform::Transform;
using platform::Vector3;
using Smoothing = SmoothedTransform::ESmoothingType;
using VelmEngine::EUpdateType;

Transform& Point(const std::string& name, const Vector3& position) {
    Transform& point = SceneObject::Create(name).transform();
    point.position(position);
    return point;
}

class CamFollowTest : public EffectsFixture {
  protected:
    // Makes its own target, stopping point and stare point on every call. The rig is placed after
    // it wakes, but before any frame has moved it.
    CamFollow& Rig(const Vector3& position) {
        CamFollow& rig = Make<CamFollow>("Rig", [&](CamFollow& c) {
            c.distancemax = 5;
            c.speed = 6;
            c._target = &Point("Target", {3, 0, 20});
            c._stoppingPoint = &Point("Stop", {0, 0, -10});
            c._stopStarePoint = &Point("Stare", {10, 0, -10});
        });
        rig.transform().position(position);
        return rig;
    }
};

// The share moved per frame is speed * time, 6 / 60 = 0.1. From z 0 towards the target's 20 that
// gives z 2, with x and y untouched. Once the miner's z is at or below the stopping point's -10,
// the rig heads for the stare point (10, 0, -10) on x and z as well, reaching (1, 0, -1).
TEST_F(CamFollowTest, FollowsAlongZOutsideTheDistanceAndStaresOnceTheMinerIsBehindTheStop) {
    struct Case {
        const char* what;
        Vector3 rig;
        float minerZ;
        Vector3 expected;  // after one frame of 1/60 s at speed 6: a tenth of the way
    };
    // The second case sits exactly on the limit: 3 across and 4 along z give a squared distance of
    // 25, equal to _distanceMaxSqr, and the rig stays. Following therefore needs a distance
    // strictly greater than the maximum. The fourth case shows that the stopping point itself
    // already counts as reached.
    const Case cases[] = {
        {"far from the target: z only", {0, 5, 0}, 0, {0, 5, 2}},
        {"within the distance on the ground plane: stays", {0, 5, 16}, 0, {0, 5, 16}},
        {"height does not count towards the distance", {3, 100, 20}, 0, {3, 100, 20}},
        {"miner at the stopping point: to the stare point", {0, 0, 0}, -10, {1, 0, -1}},
        {"miner behind it", {0, 0, 0}, -30, {1, 0, -1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Miner({0, 0, c.minerZ});
        CamFollow& rig = Rig(c.rig);
        EXPECT_FLOAT_EQ(rig._distanceMaxSqr, 25);
        Frames(1, 1.0 / 60.0);
        EXPECT_EQ(rig.transform().position(), c.expected);
        // Removed at once, so that this rig does not run during the next case's frame.
        platform::DestroyImmediate(rig.sceneObject());
    }
    EXPECT_TRUE(log_.Errors().empty());
}

// The two gaps are handled differently. A missing miner may still turn up, so the rig stays
// enabled and warns once over two frames. A missing point disables the component, which also keeps
// the error from repeating in the second frame.
TEST_F(CamFollowTest, MissingPointsStopItWithAnErrorAndNoMinerWaitsWithOneWarning) {
    CamFollow& rig = Rig({0, 0, 0});
    Frames(2);
    EXPECT_EQ(log_.Warnings(), Lines{"[CamFollow] No miner to follow yet"});
    EXPECT_EQ(rig.transform().position(), Vector3(0, 0, 0));
    Miner({0, 0, 0});
    // The point is destroyed after the rig was configured with it, so the check has to happen
    // while following and not just at creation.
    platform::DestroyImmediate(rig._stopStarePoint->sceneObject());
    Frames(2);
    EXPECT_EQ(
        log_.Errors(),
        Lines{
            "[CamFollow] 'Rig' needs a target, a stopping point and a stop stare point; it stops following"});
    EXPECT_FALSE(rig.enabled());
}

// EXP closes a fixed share of the gap per call: 10 + 0.25 * 10 = 12.5 for any step length. LAMBDA
// treats the parameter as a half-life, so its result does depend on time: 1.0 s at a half-life of
// 0.5 s is two halvings, leaving a quarter of the gap, 17.5. A value outside the enum leaves the
// start unchanged, as IGNORE does.
TEST(SmoothedTransformMath, LinearSmoothingByType) {
    struct Case {
        Smoothing type;
        float param;
        float dt;
        float expected;  // from 10 towards 20
    };
    const Case cases[] = {
        {Smoothing::IGNORE, 0.5f, 0.1f, 10},
        {Smoothing::NO_SMOOTH, 0.5f, 0.1f, 20},
        {Smoothing::EXP, 0.25f, 0.1f, 12.5f},
        {Smoothing::EXP, 0.25f, 5.0f, 12.5f},  // the step's length has no effect
        {Smoothing::LAMBDA, 0.5f, 0.5f, 15},   // one half-life closes half the gap
        {Smoothing::LAMBDA, 0.5f, 1.0f, 17.5f},
        {Smoothing::LAMBDA, 0, 0.1f, 20},  // no half-life: straight there
        {static_cast<Smoothing>(9), 0.5f, 0.1f, 10},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << static_cast<int>(c.type) << " " << c.param << " " << c.dt);
        EXPECT_FLOAT_EQ(SmoothedTransform::SmoothLinear(10, 20, c.type, c.param, c.dt), c.expected);
    }
}

// The start angle is first shifted by whole turns until it lies within half a turn of the target,
// and then smoothed linearly. From 350 to 10 the start becomes -10, and half way is 0. From 10 to
// 350 it becomes 370, and half way is 360. Results are not wrapped back into 0..360, which is why
// IGNORE returns the shifted 370.
TEST(SmoothedTransformMath, AnglesTakeTheShortWayRound) {
    EXPECT_FLOAT_EQ(SmoothedTransform::SmoothAngular(350, 10, Smoothing::NO_SMOOTH, 0, 0.1f), 10);
    EXPECT_FLOAT_EQ(SmoothedTransform::SmoothAngular(350, 10, Smoothing::EXP, 0.5f, 0.1f), 0);
    EXPECT_FLOAT_EQ(SmoothedTransform::SmoothAngular(10, 350, Smoothing::EXP, 0.5f, 0.1f), 360);
    EXPECT_FLOAT_EQ(SmoothedTransform::SmoothAngular(10, 350, Smoothing::IGNORE, 0.5f, 0.1f), 370);
    EXPECT_FLOAT_EQ(SmoothedTransform::SmoothAngular(-170, 170, Smoothing::EXP, 0.5f, 0.1f), 180);
    // Angles of any size come back at once rather than stepping a turn at a time.
    const float huge = 1e30f;
    // At 1e30 a float is too coarse for a subtraction of 360 to change it, so a loop taking off
    // one turn at a time would never end.
    EXPECT_TRUE(std::isfinite(SmoothedTransform::SmoothAngular(huge, 0, Smoothing::EXP, 0.5f, 0.1f)));
    // Infinity has no equivalent angle within a turn, so the result is NaN.
    EXPECT_TRUE(std::isnan(SmoothedTransform::SmoothAngular(std::numeric_limits<float>::infinity(), 0,
                                                            Smoothing::EXP, 0.5f, 0.1f)));
}

class SmoothedTransformTest : public EffectsFixture {
  protected:
    // Gives each axis its own smoothing so that one step shows them all: x jumps to the target, y
    // stays put, and z and the yaw close half the gap.
    SmoothedTransform& Follower(EUpdateType updateType, Transform* target) {
        return Make<SmoothedTransform>("Follower", [&](SmoothedTransform& s) {
            s._targetTransform = target;
            s._updateType = updateType;
            s._smoothingSpecPosX = {Smoothing::NO_SMOOTH, 0};
            s._smoothingSpecPosY = {Smoothing::IGNORE, 0};
            s._smoothingSpecPosZ = {Smoothing::EXP, 0.5f};
            s._smoothingSpecRotY = {Smoothing::EXP, 0.5f};
        });
    }
};

// The target is at (4, 8, 10), so a single step from the origin gives (4, 0, 5). A second step in
// the same frame would halve z's gap again and give 7.5, so the check also proves that each type
// smooths exactly once.
TEST_F(SmoothedTransformTest, EachUpdateTypeSmoothesAtItsPointOfTheFrameAndManualNever) {
    struct Case {
        EUpdateType type;
        bool moves;
    };
    const Case cases[] = {{EUpdateType::UPDATE, true},
                          {EUpdateType::FIXED_UPDATE, true},
                          {EUpdateType::LATE_UPDATE, true},
                          {EUpdateType::MANUAL, false}};
    Transform& target = Point("Target", {4, 8, 10});
    target.rotation(platform::Quaternion::Euler(0, 10, 0));
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.type));
        SmoothedTransform& follower = Follower(c.type, &target);
        follower.transform().rotation(platform::Quaternion::Euler(0, 350, 0));
        Frames(1, 0.025);  // one physics step is due in it
        const Vector3 position = follower.transform().position();
        if (c.moves) {
            EXPECT_EQ(position, Vector3(4, 0, 5));
            // Half way from 350 to 10 is 0, which may read back as an angle just under 360. The
            // angular difference treats both as equal.
            EXPECT_NEAR(platform::Mathf::DeltaAngle(follower.transform().eulerAngles().y, 0), 0, 1e-3f);
        } else {
            EXPECT_EQ(position, Vector3(0, 0, 0));
        }
        platform::DestroyImmediate(follower.sceneObject());
    }
}

// No frame runs here: a MANUAL follower moves only when Smooth is called. SetTarget alone moves
// nothing; the next Smooth uses the new target.
TEST_F(SmoothedTransformTest, ManualStepsFollowTheTargetThatWasSet) {
    Transform& first = Point("First", {2, 0, 0});
    Transform& second = Point("Second", {-6, 0, 0});
    SmoothedTransform& follower = Follower(EUpdateType::MANUAL, &first);
    follower.Smooth(0.1f);
    EXPECT_EQ(follower.transform().position(), Vector3(2, 0, 0));
    follower.SetTarget(&second);
    follower.Smooth(0.1f);
    EXPECT_EQ(follower.transform().position(), Vector3(-6, 0, 0));
}

// Three frames without a target give one warning. Following a target again re-arms it, so when
// that target is destroyed, the next two frames add exactly one more.
TEST_F(SmoothedTransformTest, WithoutATargetItWarnsOnceUntilGivenOneAgain) {
    Transform& target = Point("Target", {2, 0, 0});
    SmoothedTransform& follower = Follower(EUpdateType::UPDATE, nullptr);
    Frames(3);
    follower.SetTarget(&target);
    Frames(1);
    EXPECT_EQ(follower.transform().position(), Vector3(2, 0, 0));
    platform::DestroyImmediate(target.sceneObject());
    Frames(2);
    // The parentheses matter: they select the vector constructor that makes two copies of the
    // message.
    EXPECT_EQ(log_.Warnings(), Lines(2, "[SmoothedTransform] 'Follower' has no target to follow"));
}

}  // namespace
}  // namespace velm::test
