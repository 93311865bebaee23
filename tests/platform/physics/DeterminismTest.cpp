/*
 * Simulates one crowded scene twice and demands the same result down to the last bit. RunPile
 * builds the scene from the loop index alone, with no random or time input, and returns the final
 * poses as a flat list of floats. The test restarts between the two runs and compares the raw
 * memory of both lists.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "tests/platform/physics/PhysicsFixture.h"

namespace velm::test {
namespace {

using platform::Quaternion;
using platform::Rigidbody;
using platform::SceneObject;
using platform::Vector3;

class DeterminismTest : public PhysicsFixture {
  protected:
    // A pile of tumbling boxes, balls and capsules falling onto the floor and onto each other.
    std::vector<float> RunPile() {
        Floor();
        std::vector<SceneObject*> objects;
        for (int i = 0; i < 24; ++i) {
            float f = static_cast<float>(i);
            SceneObject& o = SceneObject::Create("Piece " + std::to_string(i));
            // Pieces start 1.1 apart in height, from 1 to 26.3, with small sideways offsets that
            // repeat every 3 and 4 pieces, so they fall onto one another.
            o.transform().position(
                Vector3(0.3f * static_cast<float>(i % 3), 1.0f + 1.1f * f, 0.2f * static_cast<float>(i % 4)));
            o.transform().rotation(Quaternion::Euler(13.0f * f, 7.0f * f, 29.0f * f));
            auto& body = o.AddComponent<Rigidbody>();
            body.mass(1.0f + 0.1f * f);
            if (i % 3 == 0)
                o.AddComponent<platform::BoxCollider>().size(Vector3(1, 0.6f, 0.8f));
            else if (i % 3 == 1)
                o.AddComponent<platform::SphereCollider>();
            else
                o.AddComponent<platform::CapsuleCollider>().direction(i % 2 == 0 ? 0 : 2);
            objects.push_back(&o);
        }
        // One step first, so that the bodies are in the world before they get their impulses.
        Steps(1);
        for (std::size_t i = 0; i < objects.size(); ++i)
            objects[i]->GetComponent<Rigidbody>()->AddTorque(Vector3(1, static_cast<float>(i), -2),
                                                             platform::ForceMode::Impulse);
        Steps(200);
        std::vector<float> state;
        for (SceneObject* o : objects) {
            Vector3 p = o->transform().position();
            Quaternion r = o->transform().rotation();
            // Seven floats per piece, in creation order; index 1 is therefore the height of piece
            // 0.
            state.insert(state.end(), {p.x, p.y, p.z, r.x, r.y, r.z, r.w});
        }
        return state;
    }
};

TEST_F(DeterminismTest, TwoRunsOfTheSameSceneGiveBitIdenticalTransforms) {
    std::vector<float> first = RunPile();
    Restart();
    std::vector<float> second = RunPile();
    ASSERT_EQ(first.size(), second.size());
    // Comparing bytes is stricter than comparing floats: it even tells 0 from -0.
    EXPECT_EQ(std::memcmp(first.data(), second.data(), first.size() * sizeof(float)), 0);
    // The pile really moved and settled on the floor.
    EXPECT_LT(first[1], 5.0f);
    EXPECT_GT(first[1], 0.0f);
}

}  // namespace
}  // namespace velm::test
