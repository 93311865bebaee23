/*
 * Sets up a physics world for each test and builds the simple objects the tests use. The objects
 * carry a ContactProbe, which writes contact events into one journal shared by all probes; SetUp
 * empties it and Take hands it over. SetUp registers the world with the loop and TearDown undoes
 * this in reverse order.
 */
#include "tests/platform/physics/PhysicsFixture.h"

namespace velm::test {

using platform::SceneObject;
using platform::Vector3;

std::vector<std::string>& ContactJournal() {
    static std::vector<std::string> journal;
    return journal;
}

void ContactProbe::Reflect(platform::TypeBuilder<ContactProbe>&) {}
VELM_DEFINE_TYPE(ContactProbe, "Velm.Tests.ContactProbe")

void ContactProbe::OnTriggerEnter(platform::Collider& other) {
    // The line is written before the callback runs, so the journal has it whatever the callback
    // does to either object.
    ContactJournal().push_back(sceneObject().name() + " enter " + other.sceneObject().name());
    if (onTriggerEnter) onTriggerEnter(other);
}

void ContactProbe::OnTriggerExit(platform::Collider& other) {
    ContactJournal().push_back(sceneObject().name() + " exit " + other.sceneObject().name());
}

void ContactProbe::OnCollisionEnter(platform::Collision& collision) {
    ContactJournal().push_back(sceneObject().name() + " collision " + collision.sceneObject()->name());
    // Stored as a copy, so tests can look at the contact long after the event.
    collisions.push_back(collision);
}

void PhysicsFixture::SetUp() {
    WorldFixture::SetUp();
    ContactJournal().clear();
    physics_ = std::make_unique<platform::PhysicsWorld>();
    world().AddSystem(*physics_);
}

void PhysicsFixture::TearDown() {
    // Removed from the loop before it is destroyed. physics_ must not be null here, so a test that
    // resets it has to put a new world in its place.
    world().RemoveSystem(*physics_);
    physics_.reset();
    WorldFixture::TearDown();
}

std::vector<std::string> PhysicsFixture::Take() {
    // Copied before the clear, so each call returns only the lines since the last one.
    std::vector<std::string> lines = ContactJournal();
    ContactJournal().clear();
    return lines;
}

SceneObject& PhysicsFixture::Ball(const std::string& name, const Vector3& position, float radius) {
    SceneObject& object = SceneObject::Create(name);
    object.transform().position(position);
    object.AddComponent<platform::Rigidbody>();
    object.AddComponent<platform::SphereCollider>().radius(radius);
    object.AddComponent<ContactProbe>();
    return object;
}

// No Rigidbody is added, so a box stays static unless a test gives it one or puts it under a body.
SceneObject& PhysicsFixture::Box(const std::string& name, const Vector3& position, const Vector3& size,
                                 bool trigger) {
    SceneObject& object = SceneObject::Create(name);
    object.transform().position(position);
    auto& box = object.AddComponent<platform::BoxCollider>();
    box.size(size);
    box.isTrigger(trigger);
    object.AddComponent<ContactProbe>();
    return object;
}

SceneObject& PhysicsFixture::Floor() {
    // Centred at -0.5 and 1 high, so the top is at y = 0 and a ball comes to rest with its centre
    // at its radius.
    SceneObject& floor = Box("Floor", Vector3(0, -0.5f, 0), Vector3(100, 1, 100));
    floor.tag("Floor");
    floor.layer(platform::PhysicsLayers::Floor);
    return floor;
}

}  // namespace velm::test
