#pragma once
// A fresh world with a fresh physics world for each test, fixed steps of 0.02 s (one per frame),
// helpers that build bodies and colliders, and a probe that journals contact hooks.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/Collision.h"
#include "platform/physics/PhysicsLayers.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/Transform.h"
#include "tests/support/WorldFixture.h"

namespace velm::test {

std::vector<std::string>& ContactJournal();

// Journals "<object> <hook> <other object>" and runs an optional action inside the hook.
class ContactProbe : public platform::Component {
    VELM_OBJECT(ContactProbe, platform::Component)

  public:
    void OnTriggerEnter(platform::Collider& other) override;
    void OnTriggerExit(platform::Collider& other) override;
    void OnCollisionEnter(platform::Collision& collision) override;

    std::function<void(platform::Collider&)> onTriggerEnter;
    std::vector<platform::Collision> collisions;
};

class PhysicsFixture : public WorldFixture {
  protected:
    static constexpr double kStep = 0.02;

    void SetUp() override;
    void TearDown() override;

    void Steps(int count) { Frames(count, kStep); }
    // A fresh world and physics world within one test.
    void Restart() {
        TearDown();
        SetUp();
    }
    // Takes the journal's lines so far.
    std::vector<std::string> Take();

    platform::SceneObject& Ball(const std::string& name, const platform::Vector3& position,
                                float radius = 0.5f);
    platform::SceneObject& Box(const std::string& name, const platform::Vector3& position,
                               const platform::Vector3& size, bool trigger = false);
    platform::SceneObject& Floor();

    std::unique_ptr<platform::PhysicsWorld> physics_;
};

}  // namespace velm::test
