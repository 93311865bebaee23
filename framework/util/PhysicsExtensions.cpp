/*
 * Finds the bodies linked to one body through joints and moves the group rigidly.
 * GetConnectedBodies takes a snapshot of joints and their bodies from PhysicsHelper, and Collect
 * uses it up while walking the links. MoveTo records each body's pose relative to the target,
 * moves the target, then rebuilds the others from its new pose. Last, it starts
 * SetJointIndestructible, which lifts break limits while the physics steps run and then restores
 * them.
 */
#include "framework/util/PhysicsExtensions.h"

#include <limits>
#include <utility>

#include "framework/util/PhysicsHelper.h"
#include "platform/physics/WaitForFixedUpdate.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/Transform.h"
#include "platform/scene/World.h"

namespace Extensions {

namespace {

// Walks the joint pairs from the last: a joint connected to `from` adds its own body, a joint
// on `from` adds its connected body; each pair is used once, and the walk goes on from the body
// it found.
void Collect(platform::Rigidbody* from, std::vector<platform::Joint*>& joints,
             std::vector<platform::Rigidbody*>& bodies, std::vector<platform::Rigidbody*>& found) {
    // With joints A-B and B-C, a walk from A finds B, and the nested walk from B finds C. Nested
    // erasures only move unvisited pairs to lower indexes, so the countdown still reaches them.
    for (std::size_t i = joints.size(); i-- > 0;) {
        if (i >= joints.size()) continue;  // the lists shrank in a nested walk
        platform::Joint* joint = joints[i];
        platform::Rigidbody* own = bodies[i];
        platform::Rigidbody* next = nullptr;
        // A joint's object may have no rigid body, so `own` can be null and must not be taken as a
        // find.
        if (joint->connectedBody() == from && own != nullptr)
            next = own;
        else if (own == from && joint->connectedBody() != nullptr)
            next = joint->connectedBody();
        if (next == nullptr) continue;
        // The pair goes from both lists, which keeps their indexes matched, and before the
        // recursion, so the nested walk cannot go back over the same joint. Each call uses up a
        // pair, so loops of joints end too.
        joints.erase(joints.begin() + static_cast<std::ptrdiff_t>(i));
        bodies.erase(bodies.begin() + static_cast<std::ptrdiff_t>(i));
        found.push_back(next);
        Collect(next, joints, bodies, found);
    }
}

}  // namespace

std::vector<platform::Rigidbody*> GetConnectedBodies(platform::Rigidbody& targ, int layerMask) {
    std::vector<platform::Joint*> joints;
    std::vector<platform::Rigidbody*> bodies;
    VelmPhysics::PhysicsHelper::GetJointsAndTheirRigidbodies(joints, bodies, layerMask);
    std::vector<platform::Rigidbody*> found;
    Collect(&targ, joints, bodies, found);
    // A loop of joints can lead back to the start, which would otherwise be listed as its own
    // neighbour.
    std::erase(found, &targ);
    return found;
}

std::vector<platform::Rigidbody*> MoveTo(platform::Rigidbody& targ, const platform::Vector3& position,
                                         const platform::Quaternion& rotation, int layerMask) {
    std::vector<platform::Rigidbody*> bodies = GetConnectedBodies(targ, layerMask);
    // This is a reference to the live transform, not a copy: it gives the old pose while offsets
    // are recorded and the new one after the move. All offsets must therefore be taken before the
    // target is moved.
    const platform::Transform& frame = targ.transform();
    const platform::Quaternion inverse = platform::Quaternion::Inverse(targ.rotation());
    std::vector<std::pair<platform::Vector3, platform::Quaternion>> relative;
    for (platform::Rigidbody* body : bodies)
        relative.emplace_back(frame.InverseTransformPoint(body->position()), inverse * body->rotation());
    targ.position(position);
    targ.rotation(rotation);
    targ.transform().SetPositionAndRotation(position, rotation);
    for (std::size_t i = 0; i < bodies.size(); ++i) {
        // A body at x = 2 beside a target at x = 0 has offset 2, so moving the target to x = 5
        // without turning puts the body at 7.
        const platform::Vector3 placed = frame.TransformPoint(relative[i].first);
        const platform::Quaternion turned = rotation * relative[i].second;
        bodies[i]->position(placed);
        bodies[i]->rotation(turned);
        bodies[i]->transform().SetPositionAndRotation(placed, turned);
    }
    // The routine needs a component to run on; if none is found, the bodies are still moved and
    // the break limits stay as they are.
    if (platform::Component* runner = platform::World::Get().FindObjectOfType<platform::Component>()) {
        std::vector<platform::Ref<platform::Rigidbody>> refs(bodies.begin(), bodies.end());
        runner->StartRoutine(SetJointIndestructible(std::move(refs), 2));
    }
    return bodies;
}

// The list is taken by value because the routine goes on after its caller has returned, when a
// reference could dangle.
platform::Routine SetJointIndestructible(std::vector<platform::Ref<platform::Rigidbody>> bodies,
                                         int forFrames) {
    struct Kept {
        platform::Ref<platform::Joint> joint;
        float breakForce;
        float breakTorque;
    };
    std::vector<Kept> kept;
    for (const auto& body : bodies) {
        if (!body) continue;
        platform::Joint* joint = body->sceneObject().GetComponent<platform::Joint>();
        if (joint == nullptr) continue;
        // The limits are saved before they are overwritten below, since the restore step has no
        // other source for them.
        kept.push_back({platform::Ref<platform::Joint>(joint), joint->breakForce(), joint->breakTorque()});
        joint->breakForce(std::numeric_limits<float>::infinity());
        joint->breakTorque(std::numeric_limits<float>::infinity());
    }
    // A count of zero or less skips the wait, so the limits come back at once.
    for (int i = 0; i < forFrames; ++i) {
        platform::WaitForFixedUpdate step;
        co_await step;
    }
    for (const Kept& k : kept) {
        // The joint may have been destroyed during the wait, so the Ref is asked again before
        // writing.
        if (platform::Joint* joint = k.joint.get()) {
            joint->breakForce(k.breakForce);
            joint->breakTorque(k.breakTorque);
        }
    }
}

}  // namespace Extensions
