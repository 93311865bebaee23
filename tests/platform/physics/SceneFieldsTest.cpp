/*
 * Sets physics components from JSON through their type information and reads the values back
 * through the getters, then checks how a capsule's direction shapes its contact with the floor.
 * Reader stands in for a scene loader: it looks up each key in the component's type, lets the
 * field read its value, and gathers problems as text. The field test works on a detached object
 * without the physics fixture, while the capsule test needs a running physics world.
 */
#include <gtest/gtest.h>

#include "platform/core/TypeInfo.h"
#include "tests/platform/physics/PhysicsFixture.h"

namespace velm::test {
namespace {

using platform::Vector3;

// Reads fields the way scene files do, collecting errors.
class Reader final : public platform::FieldContext {
  public:
    // Relies on Apply having set the path to the current key, so that the message names the field
    // that refused its value.
    void Error(const std::string& expected) override { errors.push_back(path() + ": " + expected); }
    // References to other objects come out as null here; the fields under test hold only numbers,
    // flags and vectors.
    platform::Object* Resolve(const nlohmann::json&, platform::Object* (*)(platform::Object&)) override {
        return nullptr;
    }
    platform::Object* Remap(platform::Object* original) override { return original; }
    nlohmann::json Describe(const platform::Object*) override { return nullptr; }

    // An unknown key is recorded and skipped, so one bad name does not keep the remaining fields
    // from being read. The path is set before read, since read may report through Error.
    void Apply(platform::Component& component, const nlohmann::json& fields) {
        for (auto it = fields.begin(); it != fields.end(); ++it) {
            const platform::FieldInfo* field = component.GetType().FindField(it.key());
            if (field == nullptr) {
                errors.push_back("unknown field " + it.key());
                continue;
            }
            path(it.key());
            field->read(component, *it, *this);
        }
    }
    std::vector<std::string> errors;
};

TEST(PhysicsSceneFields, ConfigurationFieldsAreSetFromData) {
    auto object = platform::SceneObject::CreateDetached("Configured");
    Reader reader;
    auto& body = object->AddComponent<platform::Rigidbody>();
    // Whole numbers such as 3 must be accepted for float fields, and 0 must be stored as a real
    // value. The constraints value 80 is the X and Z rotation flags combined, as checked below.
    reader.Apply(body, {{"mass", 3},
                        {"drag", 0.5},
                        {"angularDrag", 1},
                        {"useGravity", false},
                        {"isKinematic", true},
                        {"constraints", 80},
                        {"maxAngularVelocity", 10},
                        {"sleepThreshold", 0}});
    auto& sphere = object->AddComponent<platform::SphereCollider>();
    reader.Apply(sphere, {{"radius", 2}, {"center", {0, 1, 0}}, {"isTrigger", true}});
    auto& box = object->AddComponent<platform::BoxCollider>();
    reader.Apply(box, {{"size", {1, 2, 3}}, {"center", {0, 0, 1}}});
    auto& capsule = object->AddComponent<platform::CapsuleCollider>();
    reader.Apply(capsule, {{"radius", 0.25}, {"height", 3}, {"direction", 2}, {"center", {1, 0, 0}}});
    // front() is evaluated only when the expectation fails, that is, when the list has at least
    // one entry.
    EXPECT_TRUE(reader.errors.empty()) << reader.errors.front();

    // Exact comparison works because values such as 0.5 and 0.25 have exact float forms.
    EXPECT_EQ(body.mass(), 3.0f);
    EXPECT_EQ(body.drag(), 0.5f);
    EXPECT_EQ(body.angularDrag(), 1.0f);
    EXPECT_FALSE(body.useGravity());
    EXPECT_TRUE(body.isKinematic());
    EXPECT_EQ(body.constraints(), platform::RigidbodyConstraints::FreezeRotationX |
                                      platform::RigidbodyConstraints::FreezeRotationZ);
    EXPECT_EQ(body.maxAngularVelocity(), 10.0f);
    EXPECT_EQ(body.sleepThreshold(), 0.0f);
    EXPECT_EQ(sphere.radius(), 2.0f);
    EXPECT_EQ(sphere.center(), Vector3(0, 1, 0));
    EXPECT_TRUE(sphere.isTrigger());
    EXPECT_EQ(box.size(), Vector3(1, 2, 3));
    EXPECT_EQ(box.center(), Vector3(0, 0, 1));
    EXPECT_EQ(capsule.radius(), 0.25f);
    EXPECT_EQ(capsule.height(), 3.0f);
    EXPECT_EQ(capsule.direction(), 2);
    EXPECT_EQ(capsule.center(), Vector3(1, 0, 0));
    EXPECT_EQ(body.GetType().fullName(), "Velm.Rigidbody");
}

class CapsuleTest : public PhysicsFixture {};

// An out-of-range direction must leave the earlier one in place and log one error. Resting height
// proves the axis: lying along x, the centre settles one radius (0.5) above the floor, while an
// upright capsule of length 2 would settle at 1.0.
TEST_F(CapsuleTest, ACapsuleLiesAlongItsDirectionAndRefusesOthers) {
    Floor();
    platform::SceneObject& lying = platform::SceneObject::Create("Lying");
    lying.transform().position(Vector3(0, 2, 0));
    auto& body = lying.AddComponent<platform::Rigidbody>();
    // Without this the capsule could turn on landing, and its long side would no longer match the
    // x extent measured at the end.
    body.freezeRotation(true);
    auto& capsule = lying.AddComponent<platform::CapsuleCollider>();
    capsule.direction(0);
    capsule.direction(3);
    EXPECT_EQ(capsule.direction(), 0);
    EXPECT_EQ(log_.Errors(),
              std::vector<std::string>{"[Physics] A capsule's direction is 0 (x), 1 (y) or 2 (z), not 3."});
    // 100 steps are 2 s, time for the drop from y = 2 to 0.5 and for coming to rest.
    Steps(100);
    EXPECT_NEAR(lying.transform().position().y, 0.5f, 0.03f);
    EXPECT_NEAR(capsule.bounds().size().x, 2.0f, 1e-3f);
}

}  // namespace
}  // namespace velm::test
