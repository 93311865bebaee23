#pragma once
// Internal: the Bullet constraints behind the joints. A constraint exists only while the bodies
// it ties are in the world: it is made before a step once they are, and taken out before either
// Bullet body goes away (a constraint must never outlive the bodies it points at).

#include <memory>
#include <vector>

#include <btBulletDynamicsCommon.h>

#include "platform/core/Ref.h"

namespace platform {
class Joint;
class Rigidbody;
}  // namespace platform

namespace platform::detail {

class PhysicsScene;
struct BodyEntry;

struct JointEntry {
    PhysicsScene* scene = nullptr;
    Joint* joint = nullptr;  // valid while registered: the component leaves before it dies
    Ref<Joint> ref;
    std::unique_ptr<btTypedConstraint> constraint;
    BodyEntry* bodyA = nullptr;
    BodyEntry* bodyB = nullptr;  // null when tied to the world
    bool dirty = true;
    bool broken = false;
};

class JointLinks {
  public:
    void Add(PhysicsScene& scene, Joint& joint);
    void Remove(Joint& joint, btDiscreteDynamicsWorld& world);
    // Before `body` is deleted: every constraint on it leaves the world.
    void DropBody(const BodyEntry& body, btDiscreteDynamicsWorld& world);
    void BeforeStep(float fixedDeltaTime, btDiscreteDynamicsWorld& world);
    // Joints whose constraint broke in the step are destroyed.
    void AfterStep(btDiscreteDynamicsWorld& world);
    void Clear(btDiscreteDynamicsWorld& world);

  private:
    // The body's entry while it is in the world, else none.
    static BodyEntry* InWorld(const Rigidbody* body);
    void Unlink(JointEntry& entry, btDiscreteDynamicsWorld& world);
    void Link(JointEntry& entry, float fixedDeltaTime, btDiscreteDynamicsWorld& world);

    std::vector<std::unique_ptr<JointEntry>> joints_;
};

}  // namespace platform::detail
