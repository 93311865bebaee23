/*
 * Drives particle systems through whole frames of a test world and checks how many particles live,
 * where they are and what the settings accept. Most tests take a system from the Burst helper,
 * change a few settings, call Play and then advance time with Frames(count, seconds). The first
 * frame after Play emits the burst at age 0 and does not move it yet, so expected ages and
 * positions count from the second frame. The last tests read settings from JSON through the type's
 * field table and check the limits on data and on emission per frame.
 */
#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/core/TypeInfo.h"
#include "platform/particles/ParticleSystem.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/Transform.h"
#include "tests/support/WorldFixture.h"

namespace velm::test {
namespace {

using platform::Particle;
using platform::ParticleBurst;
using platform::ParticleSystem;
using platform::ParticleSystemShapeType;
using platform::SceneObject;
using platform::Vector3;

class ParticleSystemTest : public WorldFixture {
  protected:
    // A system that waits for Play: one burst of `count` at the start of a `duration` cycle.
    ParticleSystem& Burst(int count, const std::string& name = "Sparks", int seed = 0) {
        auto& go = SceneObject::Create(name);
        auto& ps = go.AddComponent<ParticleSystem>();
        // playOnAwake is on unless changed, so a system added to an active object may already be
        // playing with its default settings. Stopping and clearing first gives each test an empty
        // system.
        ps.Stop(platform::ParticleSystemStopBehavior::StopEmittingAndClear);
        ps.main.playOnAwake = false;
        ps.main.loop = false;
        ps.main.duration = 1;
        // Particles outlive the 1 s cycle, so in short tests a change in the count comes from
        // emission and not from deaths.
        ps.main.startLifetime = 2;
        ps.main.startSpeed = {1, 3};
        ps.emission.rateOverTime = 0;
        ps.emission.bursts = {ParticleBurst{0, count, 1, 0.01f}};
        ps.randomSeed = seed;
        return ps;
    }
};

TEST_F(ParticleSystemTest, PlayEmitsTheBurstInTheSameFrameAndNothingMore) {
    auto& ps = Burst(20);
    // The system must stay empty until Play is called.
    Frames(3, 0.1);
    EXPECT_EQ(ps.particleCount(), 0);
    ps.Play();
    EXPECT_TRUE(ps.isPlaying());
    Frames(1, 0.1);
    EXPECT_EQ(ps.particleCount(), 20);
    // This makes 0.6 s since Play, inside the 1 s cycle and short of the 2 s lifetime, so the
    // count may neither grow nor fall.
    Frames(5, 0.1);
    EXPECT_EQ(ps.particleCount(), 20);
    for (const Particle& p : ps.particles()) {
        EXPECT_GE(p.velocity.magnitude(), 1 - 1e-5f);
        EXPECT_LE(p.velocity.magnitude(), 3 + 1e-5f);
    }
}

TEST_F(ParticleSystemTest, SameSeedGivesTheSameParticlesAndAnotherSeedDoesNot) {
    // Two systems share seed 7 but have different names and objects, so equal particles show that
    // the seed alone decides the random values.
    auto& a = Burst(10, "A", 7);
    auto& b = Burst(10, "B", 7);
    auto& c = Burst(10, "C", 8);
    for (auto* ps : {&a, &b, &c}) {
        ps->shape.shapeType = ParticleSystemShapeType::Sphere;
        ps->Play();
    }
    Frames(4, 0.05);
    ASSERT_EQ(a.particleCount(), 10);
    bool allSame = true, anyDifferent = false;
    for (int i = 0; i < 10; ++i) {
        const Particle& pa = a.particles()[static_cast<std::size_t>(i)];
        const Particle& pb = b.particles()[static_cast<std::size_t>(i)];
        const Particle& pc = c.particles()[static_cast<std::size_t>(i)];
        // The components are compared one by one because == on Vector3 is approximate, and the
        // same seed has to give exactly the same numbers.
        allSame = allSame && pa.position.x == pb.position.x && pa.position.y == pb.position.y &&
                  pa.position.z == pb.position.z && pa.velocity.x == pb.velocity.x;
        // One clearly different position is enough; single particles of the two seeds may still
        // lie close together.
        anyDifferent = anyDifferent || !(pa.position == pc.position);
    }
    EXPECT_TRUE(allSame);
    EXPECT_TRUE(anyDifferent);
}

TEST_F(ParticleSystemTest, ParticlesFollowVelocityAndGravityThenDieAndTheSystemStops) {
    auto& ps = Burst(1);
    ps.main.startSpeed = 4;
    ps.main.startLifetime = 0.5f;
    ps.main.gravityModifier = 1;
    ps.main.duration = 0.3f;
    ps.shape.radius = 0;
    ps.shape.angle = 0;  // straight along the emitter's forward axis
    ps.transform().position(Vector3(1, 2, 3));
    ps.Play();
    // The emitting frame leaves the particle at the emitter, with neither speed nor gravity
    // applied yet.
    Frames(1, 0.1);
    ASSERT_EQ(ps.particleCount(), 1);
    EXPECT_EQ(ps.particles()[0].position, Vector3(1, 2, 3));
    // Each step: velocity gains gravity, then position moves by the new velocity.
    Vector3 position(1, 2, 3), velocity(0, 0, 4);
    // After four steps the y velocities -0.981, -1.962, -2.943 and -3.924 add up to -9.81, so y
    // falls by 0.981 to 1.019. Moving by the old velocity first would give a different height.
    // Along z the particle covers 4 * 0.4 = 1.6 and reaches 4.6.
    for (int i = 0; i < 4; ++i) {
        Frames(1, 0.1);
        velocity += Vector3(0, -9.81f * 0.1f, 0);
        position += velocity * 0.1f;
    }
    ASSERT_EQ(ps.particleCount(), 1);
    EXPECT_NEAR(ps.particles()[0].position.y, position.y, 1e-4f);
    EXPECT_NEAR(ps.particles()[0].position.z, position.z, 1e-4f);
    EXPECT_NEAR(ps.particles()[0].age, 0.4f, 1e-5f);
    // The 0.3 s cycle is over by now, but a living particle keeps the system playing.
    EXPECT_TRUE(ps.isPlaying());
    Frames(1, 0.1);  // age 0.5: its life is over
    EXPECT_EQ(ps.particleCount(), 0);
    EXPECT_FALSE(ps.isPlaying());
}

// One emitter shape to test. The angle is in degrees and is checked for cones only, so the other
// shapes pass 0.
struct ShapeCase {
    const char* name;
    ParticleSystemShapeType type;
    float radius;
    float angle;
};

class ShapeTest : public ParticleSystemTest, public ::testing::WithParamInterface<ShapeCase> {};

TEST_P(ShapeTest, ParticlesStartInsideTheShapeAndFlyOutOfIt) {
    const ShapeCase& c = GetParam();
    auto& ps = Burst(200);
    ps.shape.shapeType = c.type;
    ps.shape.radius = c.radius;
    ps.shape.angle = c.angle;
    // With forward turned to +y, a cone's base disc lies in the plane y = 0 and its opening angle
    // can be measured against up.
    ps.transform().rotation(platform::Quaternion::Euler(-90, 0, 0));  // forward is now up
    ps.Play();
    // Just one frame: the particles still stand where they were born, so the position checks below
    // see the shape and not the flight.
    Frames(1, 0.1);
    ASSERT_EQ(ps.particleCount(), 200);
    for (const Particle& p : ps.particles()) {
        EXPECT_LE(p.position.magnitude(), c.radius + 1e-4f);
        Vector3 direction = p.velocity.normalized();
        if (c.type == ParticleSystemShapeType::Cone) {
            EXPECT_NEAR(p.position.y, 0, 1e-5f);  // on the base disc
            EXPECT_LE(Vector3::Angle(Vector3::up, direction), c.angle + 0.01f);
        } else {
            // Outwards from the centre; a hemisphere opens towards the emitter's forward axis.
            if (p.position.magnitude() > 1e-3f) {
                // Nearer to the centre than this, the position is too short to give a reliable
                // direction.
                EXPECT_GT(Vector3::Dot(p.position, direction), 0);
            }
            if (c.type == ParticleSystemShapeType::Hemisphere) {
                EXPECT_GE(direction.y, -1e-5f);
            }
        }
    }
}

// The name field becomes the last part of each test's name, so it has to be unique and made of
// letters, digits or underscores. NarrowCone has radius 0, which makes all its particles start at
// one point.
INSTANTIATE_TEST_SUITE_P(Shapes, ShapeTest,
                         ::testing::Values(ShapeCase{"Sphere", ParticleSystemShapeType::Sphere, 0.5f, 0},
                                           ShapeCase{"Hemisphere", ParticleSystemShapeType::Hemisphere, 2, 0},
                                           ShapeCase{"Cone", ParticleSystemShapeType::Cone, 0.3f, 25},
                                           ShapeCase{"NarrowCone", ParticleSystemShapeType::Cone, 0, 5}),
                         [](const auto& param) { return std::string(param.param.name); });

TEST_F(ParticleSystemTest, StopEndsEmissionButLetsParticlesLiveUnlessCleared) {
    auto& ps = Burst(5);
    // A looping cycle of 0.2 s would repeat the burst within the frames below, so an unchanged
    // count shows that Stop really ended emission.
    ps.main.loop = true;
    ps.main.duration = 0.2f;
    ps.Play();
    Frames(1, 0.1);
    EXPECT_EQ(ps.particleCount(), 5);
    ps.Stop();
    EXPECT_FALSE(ps.isPlaying());
    Frames(5, 0.1);  // the next cycle would have emitted again
    EXPECT_EQ(ps.particleCount(), 5);
    ps.Stop(platform::ParticleSystemStopBehavior::StopEmittingAndClear);
    EXPECT_EQ(ps.particleCount(), 0);
    // Emit works at once, without Play and without waiting for a frame.
    ps.Emit(3);
    EXPECT_EQ(ps.particleCount(), 3);
    Frames(1, 0.1);
    EXPECT_NEAR(ps.particles()[0].age, 0.1f, 1e-6f);  // emitted particles are simulated while stopped
}

TEST_F(ParticleSystemTest, LoopingCyclesRepeatBurstsAndRateFillsTheCycle) {
    auto& ps = Burst(4);
    ps.main.loop = true;
    ps.main.duration = 0.5f;
    // No particle may die during the test, so the count is the total emitted.
    ps.main.startLifetime = 100;
    ps.emission.rateOverTime = 10;
    ps.Play();
    Frames(19, 0.05);  // 0.95 s: two cycles begun, 9.5 particles' worth of rate
    // The bursts fall at 0 s and 0.5 s, which gives 2 * 4. The rate gives 10 * 0.95 = 9.5, of
    // which only the 9 whole particles exist yet, so the total is 17.
    EXPECT_EQ(ps.particleCount(), 2 * 4 + 9);
}

TEST_F(ParticleSystemTest, PlayDuringACycleDoesNothingAndAfterItStartsAnother) {
    auto& ps = Burst(3);
    ps.main.duration = 0.3f;
    ps.Play();
    Frames(1, 0.1);
    // This call comes 0.1 s into a 0.3 s cycle and must not restart it; a restart would emit the
    // burst again and give 6.
    ps.Play();
    Frames(1, 0.1);
    EXPECT_EQ(ps.particleCount(), 3);
    Frames(2, 0.1);  // the cycle is over; its particles still live
    // isEmitting covers the cycle alone, while isPlaying also stays true as long as particles
    // live.
    EXPECT_FALSE(ps.isEmitting());
    EXPECT_TRUE(ps.isPlaying());
    ps.Play();
    Frames(1, 0.1);
    // The new cycle adds its 3 to the 3 old particles, which are still within their 2 s lifetime.
    EXPECT_EQ(ps.particleCount(), 6);
}

TEST_F(ParticleSystemTest, MaxParticlesCapsEveryWayOfEmitting) {
    auto& ps = Burst(50);
    // The burst of 50, the rate of 1000 per second and the direct Emit below each ask for more
    // than fits. Whatever goes over the limit is dropped without an error.
    ps.main.maxParticles = 8;
    ps.emission.rateOverTime = 1000;
    ps.Play();
    Frames(3, 0.1);
    EXPECT_EQ(ps.particleCount(), 8);
    ps.Emit(5);
    EXPECT_EQ(ps.particleCount(), 8);
}

TEST_F(ParticleSystemTest, LocalParticlesMoveWithTheEmitterAndWorldOnesStay) {
    for (auto space :
         {platform::ParticleSystemSimulationSpace::Local, platform::ParticleSystemSimulationSpace::World}) {
        auto& ps = Burst(1);
        ps.main.startSpeed = 0;
        // Without a shape and without speed, the particle starts exactly at the emitter and stays
        // there unless the emitter carries it along.
        ps.shape.enabled = false;
        ps.main.simulationSpace = space;
        ps.Play();
        Frames(1, 0.1);
        ps.transform().position(Vector3(0, 0, 10));
        Frames(1, 0.1);
        bool local = space == platform::ParticleSystemSimulationSpace::Local;
        // particles() reports world positions in both modes: the local particle shows the
        // emitter's new place, the world one the place where it was born.
        EXPECT_EQ(ps.particles()[0].position, local ? Vector3(0, 0, 10) : Vector3::zero) << local;
    }
}

TEST_F(ParticleSystemTest, LocalParticlesFollowEveryMoveOfTheEmittersAncestors) {
    auto& ps = Burst(1);
    ps.main.startSpeed = 0;
    ps.main.gravityModifier = 0;
    ps.shape.enabled = false;
    ps.main.simulationSpace = platform::ParticleSystemSimulationSpace::Local;
    auto& holder = SceneObject::Create("Holder");
    auto& base = SceneObject::Create("Base");
    // The chain is base, holder, emitter. The test moves only the two ancestors, so the system has
    // to notice changes that never touch its own local position.
    holder.transform().SetParent(&base.transform());
    ps.transform().SetParent(&holder.transform());
    ps.Play();
    Frames(2, 0.1);
    holder.transform().localPosition(Vector3(0, 0, 10));
    Frames(1, 0.1);
    EXPECT_EQ(ps.particles()[0].position, Vector3(0, 0, 10));
    base.transform().localPosition(Vector3(5, 0, 0));
    Frames(1, 0.1);
    // The two moves add up: 10 along z from the holder and 5 along x from the base.
    EXPECT_EQ(ps.particles()[0].position, Vector3(5, 0, 10));
    // Frames without a move must not apply the last offset a second time.
    Frames(2, 0.1);  // nothing moved
    EXPECT_EQ(ps.particles()[0].position, Vector3(5, 0, 10));
}

TEST_F(ParticleSystemTest, OverLifetimeModulesFadeAndShrink) {
    auto& ps = Burst(1);
    ps.main.startLifetime = 1;
    ps.main.startSize = 2;
    ps.main.startColor = platform::Color(1, 0.5f, 0, 1);
    ps.colorOverLifetime.enabled = true;
    ps.colorOverLifetime.endColor = platform::Color(1, 1, 1, 0);
    ps.sizeOverLifetime.enabled = true;
    ps.Play();
    Frames(1, 0.25);
    // The first frame shows age 0, so the size is still the full start size.
    EXPECT_FLOAT_EQ(ps.particles()[0].size, 2);
    Frames(2, 0.25);
    EXPECT_FLOAT_EQ(ps.particles()[0].size, 1);
    // At age 0.5 of 1 the module's colour is halfway to its end colour and multiplies the start
    // colour: alpha is 1 * 0.5 and green stays 0.5. Blending from the start colour to the end
    // colour would give green 0.75 instead.
    EXPECT_EQ(ps.particles()[0].color, platform::Color(1, 0.5f, 0, 0.5f));
}

TEST_F(ParticleSystemTest, PlayOnAwakePlaysWhenActivatedAndHidingClears) {
    auto& go = SceneObject::Create("Smoke");
    // The object stays inactive during setup, so the system cannot start before its burst and rate
    // are set.
    go.SetActive(false);
    auto& ps = go.AddComponent<ParticleSystem>();
    ps.emission.bursts = {ParticleBurst{0, 2, 1, 0.01f}};
    ps.emission.rateOverTime = 0;
    go.SetActive(true);
    Frames(1, 0.1);
    EXPECT_EQ(ps.particleCount(), 2);
    go.SetActive(false);
    // Hiding clears at once, with no frame in between.
    EXPECT_EQ(ps.particleCount(), 0);
    EXPECT_FALSE(ps.isPlaying());
}

// Reads fields the way scene files do, collecting errors.
class TestContext : public platform::FieldContext {
  public:
    // Errors are collected and not thrown, each with the path of the setting in front, so a test
    // can compare the whole list.
    void Error(const std::string& expected) override { errors.push_back(path() + ": " + expected); }
    // The JSON in these tests holds no object references, so resolving one can simply give null.
    platform::Object* Resolve(const nlohmann::json&, platform::Object* (*)(platform::Object&)) override {
        return nullptr;
    }
    platform::Object* Remap(platform::Object* o) override { return o; }
    nlohmann::json Describe(const platform::Object*) override { return nullptr; }
    std::vector<std::string> errors;
};

TEST_F(ParticleSystemTest, SettingsReadFromDataWithRangesAndNames) {
    auto& ps = SceneObject::Create("P").AddComponent<ParticleSystem>();
    const platform::TypeInfo& type = ps.GetType();
    TestContext context;
    auto read = [&](const char* field, const char* json) {
        // The path has to be set before reading, because each error message starts with it.
        context.path(field);
        type.FindField(field)->read(ps, nlohmann::json::parse(json), context);
    };
    read("main", R"({ "duration": 0.5, "loop": false, "startSpeed": [2, 5], "startLifetime": 1.5,
                      "simulationSpace": "World" })");
    read("emission", R"({ "rateOverTime": 0, "bursts": [ { "time": 0, "count": 20 } ] })");
    read("shape", R"({ "shapeType": "Sphere", "radius": 0.2 })");
    EXPECT_TRUE(context.errors.empty()) << ::testing::PrintToString(context.errors);
    EXPECT_EQ(ps.main.startSpeed.min, 2);
    EXPECT_EQ(ps.main.startSpeed.max, 5);
    // A single number stands for a range whose two ends are equal, while [2, 5] above sets them
    // apart.
    EXPECT_EQ(ps.main.startLifetime.min, 1.5f);
    EXPECT_EQ(ps.main.startLifetime.max, 1.5f);
    EXPECT_EQ(ps.main.simulationSpace, platform::ParticleSystemSimulationSpace::World);
    EXPECT_EQ(ps.emission.bursts.size(), 1u);
    EXPECT_EQ(ps.shape.shapeType, ParticleSystemShapeType::Sphere);

    // Both settings are wrong, and both must be reported: reading goes on after the first error.
    read("main", R"({ "startSize": [1], "simulationSpace": "Galaxy" })");
    EXPECT_EQ(context.errors,
              (std::vector<std::string>{"main.startSize: a number or a range [min, max]",
                                        "main.simulationSpace: one of the enumeration's names"}));
}

TEST_F(ParticleSystemTest, SettingsOutsideSaneBoundsAreDataErrorsAndLeaveTheField) {
    // rateOverTime 1e30 once ran 42 s and took 19 GB in a 2-frame run before it ran out of memory.
    struct Case {
        const char* field;
        const char* json;
        const char* error;
    };
    // Each message names the setting down to the list index and states the range it allows. The
    // values fail on both sides, below 0 and far above the upper limit.
    const Case cases[] = {
        {"emission", R"({ "rateOverTime": 1e30 })", "emission.rateOverTime: a number from 0 to 100000"},
        {"emission", R"({ "rateOverTime": -1 })", "emission.rateOverTime: a number from 0 to 100000"},
        {"main", R"({ "maxParticles": 2000000000 })", "main.maxParticles: a number from 0 to 100000"},
        {"main", R"({ "duration": -5 })", "main.duration: a number from 0 to 1000000"},
        {"emission", R"({ "bursts": [ { "count": 1000000000 } ] })",
         "emission.bursts[0].count: a number from 0 to 100000"},
        {"emission", R"({ "bursts": [ { "cycles": 2000000000 } ] })",
         "emission.bursts[0].cycles: a number from 0 to 100000"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.json);
        auto& ps = SceneObject::Create("P").AddComponent<ParticleSystem>();
        // The defaults are noted before the read, since a rejected value must leave them and not
        // be clamped into range.
        const float rate = ps.emission.rateOverTime;
        const int max = ps.main.maxParticles;
        TestContext context;
        context.path(c.field);
        ps.GetType().FindField(c.field)->read(ps, nlohmann::json::parse(c.json), context);
        EXPECT_EQ(context.errors, std::vector<std::string>{c.error});
        EXPECT_EQ(ps.emission.rateOverTime, rate);
        EXPECT_EQ(ps.main.maxParticles, max);
    }
}

TEST_F(ParticleSystemTest, OneFrameEmitsAtMostTenThousandParticlesWhateverTheCodeSets) {
    auto& ps = Burst(0);
    // The cap is raised far above the expected counts, so that it is the limit per frame that
    // shows and not maxParticles.
    ps.main.maxParticles = 1000000;
    ps.emission.rateOverTime = 1e30f;  // set by code, where no data check applies
    ps.Play();
    Frames(1, 0.1);
    EXPECT_EQ(ps.particleCount(), 10000);
    Frames(1, 0.1);
    EXPECT_EQ(ps.particleCount(), 20000);
    ps.Emit(2000000000);
    // The second frame had already added its 10000, yet Emit adds 10000 more: a direct call is cut
    // to the same size but does not share the frame's allowance.
    EXPECT_EQ(ps.particleCount(), 30000);
}

}  // namespace
}  // namespace velm::test
