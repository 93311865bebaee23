// The physics layer's cost: one physics step of 500 dynamic spheres resting on a floor, all
// kept awake, through the engine layer (a rigid body, a sphere collider and a contact-hook
// component on each object; the step as the frame loop runs it), beside the same bodies
// configured identically in a bare Bullet world.

#include <benchmark/benchmark.h>

#include "bench/support/RatioReporter.h"

#include <btBulletDynamicsCommon.h>

#include <cmath>
#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/StaticReset.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/PhysicsLayers.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/scene/Clock.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/Transform.h"
#include "platform/scene/World.h"

namespace {

// Two benchmarks lay the same grid of spheres on a floor, run the settling steps untimed, then
// time one fixed step per iteration. One goes through PhysicsWorld and World::Step, the other
// calls Bullet's stepSimulation directly. The constants and position helpers below feed both, so a
// change to them keeps the two scenes alike, while a setting made on one side needs its
// counterpart on the other. main reports the pair as one comparison.
constexpr int kColumns = 25;
constexpr int kRows = 20;  // 500 spheres
// Wider than the sphere diameter of 1.0, which leaves a gap of 0.2 between neighbours, so spheres
// touch the floor and not each other.
constexpr float kSpacing = 1.2f;
constexpr float kRadius = 0.5f;
constexpr float kStep = 0.02f;
// At 0.02 s a step this is one simulated second, run before timing starts.
constexpr int kSettleSteps = 50;
// What the layer gives every object, so both worlds are configured alike.
constexpr float kFriction = 0.774596669f;
constexpr float kGravity = -9.81f;
constexpr float kAngularDrag = 0.05f;

// The remainder picks the column: sphere 0 lands at (0 - 12.5) * 1.2 = -15 and sphere 24 at 13.8,
// well inside the floor's 50 units to each side.
float SphereX(int i) {
    return (static_cast<float>(i % kColumns) - kColumns / 2.0f) * kSpacing;
}
// Integer division picks the row, so sphere 499 is in row 19 and lands at (19 - 10) * 1.2 = 10.8.
float SphereZ(int i) {
    return (static_cast<float>(i / kColumns) - kRows / 2.0f) * kSpacing;
}

// Gives every sphere a contact hook for the layer to call; the hook's own work is a single
// increment, so it adds little to the step being measured.
class ContactCounter : public platform::Component {
    VELM_OBJECT(ContactCounter, platform::Component)

  public:
    void OnCollisionEnter(platform::Collision&) override { ++contacts; }
    int contacts = 0;
};
void ContactCounter::Reflect(platform::TypeBuilder<ContactCounter>&) {}
VELM_DEFINE_TYPE(ContactCounter, "Velm.Bench.ContactCounter")

void BM_PhysicsLayer(benchmark::State& state) {
    platform::World::Reset(std::make_unique<platform::FakeClock>());
    platform::StaticReset::ResetAll();
    // Held by pointer so that it can be destroyed before the final world reset rather than at the
    // end of the function.
    auto physics = std::make_unique<platform::PhysicsWorld>();
    platform::World& world = platform::World::Get();
    world.AddSystem(*physics);
    platform::SceneObject& floor = platform::SceneObject::Create("Floor");
    floor.layer(platform::PhysicsLayers::Floor);
    // A box 1 high centred at -0.5 has its top at y = 0, where spheres centred at their radius
    // just touch it.
    floor.transform().position(platform::Vector3(0, -0.5f, 0));
    floor.AddComponent<platform::BoxCollider>().size(platform::Vector3(100, 1, 100));
    for (int i = 0; i < kColumns * kRows; ++i) {
        platform::SceneObject& sphere = platform::SceneObject::Create("Sphere " + std::to_string(i));
        sphere.transform().position(platform::Vector3(SphereX(i), kRadius, SphereZ(i)));
        auto& body = sphere.AddComponent<platform::Rigidbody>();
        body.sleepThreshold(0.0f);
        body.angularDrag(kAngularDrag);
        sphere.AddComponent<platform::SphereCollider>().radius(kRadius);
        sphere.AddComponent<ContactCounter>();
    }
    for (int i = 0; i < kSettleSteps; ++i)
        world.Step(kStep);
    for (auto _ : state)
        world.Step(kStep);
    // The world was given a reference, not ownership, so the system is unregistered before it is
    // destroyed.
    world.RemoveSystem(*physics);
    physics.reset();
    platform::World::Reset();
}
BENCHMARK(BM_PhysicsLayer);

void BM_BareBullet(benchmark::State& state) {
    btDefaultCollisionConfiguration configuration;
    btCollisionDispatcher dispatcher(&configuration);
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld dynamics(&dispatcher, &broadphase, &solver, &configuration);
    dynamics.getDispatchInfo().m_deterministicOverlappingPairs = true;
    // Only active objects get their bounding boxes recomputed each step, which spares the
    // motionless floor.
    dynamics.setForceUpdateAllAabbs(false);
    dynamics.setGravity(btVector3(0, kGravity, 0));

    // Bullet takes half extents, so this is the same 100 x 1 x 100 box as the layer's floor.
    btBoxShape floorShape(btVector3(50, 0.5f, 50));
    btCollisionObject floor;
    floor.setCollisionShape(&floorShape);
    floor.setWorldTransform(btTransform(btQuaternion::getIdentity(), btVector3(0, -0.5f, 0)));
    floor.setFriction(kFriction);
    floor.setRestitution(0);
    floor.setCollisionFlags(btCollisionObject::CF_STATIC_OBJECT);
    floor.forceActivationState(ISLAND_SLEEPING);
    dynamics.addCollisionObject(&floor, btBroadphaseProxy::StaticFilter, btBroadphaseProxy::AllFilter);

    // Bullet damps as v *= (1 - d)^dt; the layer turns the engine's per-step drag into that.
    const float angularDamping = 1.0f - std::pow(1.0f - kAngularDrag * kStep, 1.0f / kStep);
    // Bodies keep raw pointers to their shapes. Declared in this order, the bodies are destroyed
    // first.
    std::vector<std::unique_ptr<btSphereShape>> shapes;
    std::vector<std::unique_ptr<btRigidBody>> bodies;
    for (int i = 0; i < kColumns * kRows; ++i) {
        shapes.push_back(std::make_unique<btSphereShape>(kRadius));
        btVector3 inertia;
        shapes.back()->calculateLocalInertia(1.0f, inertia);
        // With no motion state, the body takes its starting place from m_startWorldTransform.
        btRigidBody::btRigidBodyConstructionInfo info(1.0f, nullptr, shapes.back().get(), inertia);
        info.m_friction = kFriction;
        info.m_restitution = 0;
        info.m_startWorldTransform =
            btTransform(btQuaternion::getIdentity(), btVector3(SphereX(i), kRadius, SphereZ(i)));
        bodies.push_back(std::make_unique<btRigidBody>(info));
        // The layer's drag leaves 1 - 0.05 * 0.02 = 0.999 of the spin per step, or about 0.951
        // after the 50 steps of a second. The damping is therefore about 0.049, and Bullet's power
        // of 0.02 brings it back to 0.999 per step.
        bodies.back()->setDamping(0, angularDamping);
        bodies.back()->forceActivationState(DISABLE_DEACTIVATION);
        dynamics.addRigidBody(bodies.back().get());
    }
    // Zero substeps makes Bullet advance by exactly the time given, in one step, with no leftover
    // time carried over.
    for (int i = 0; i < kSettleSteps; ++i)
        dynamics.stepSimulation(kStep, 0, kStep);
    for (auto _ : state)
        dynamics.stepSimulation(kStep, 0, kStep);
    // The bodies and the floor are declared after the world and so destroyed before it; they must
    // leave it first, or it would be left holding dangling pointers.
    for (auto& body : bodies)
        dynamics.removeRigidBody(body.get());
    dynamics.removeCollisionObject(&floor);
}
BENCHMARK(BM_BareBullet);

}  // namespace

int main(int argc, char** argv) {
    return velm::bench::RunComparisons(argc, argv, 7,
                                       {{"physics_layer_vs_bullet", "BM_PhysicsLayer", "BM_BareBullet"}});
}
