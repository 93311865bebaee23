// Lookups by type go through the engine's registrations instead of dynamic_cast; they must give
// what a dynamic_cast gives, in the order components were added, for every kind of type: final
// and open classes, bases, interfaces, and classes that do not register themselves.

#include <gtest/gtest.h>

#include <vector>

#include "platform/scene/SceneObject.h"
#include "platform/scene/Transform.h"
#include "tests/platform/scene/Probe.h"
#include "tests/support/WorldFixture.h"

namespace velm::test {
namespace {

class IPingable {
  public:
    virtual ~IPingable() = default;
    virtual int Ping() = 0;
};

class Pinger : public platform::Component, public IPingable {
    VELM_OBJECT(Pinger, platform::Component)

  public:
    int Ping() override { return 1; }
};
void Pinger::Reflect(platform::TypeBuilder<Pinger>&) {}
VELM_DEFINE_TYPE(Pinger, "Velm.Tests.Pinger")

// Registers itself and is final: found by an exact type check.
class LoudProbe final : public Probe, public IPingable {
    VELM_OBJECT(LoudProbe, Probe)

  public:
    int Ping() override { return 2; }
};
void LoudProbe::Reflect(platform::TypeBuilder<LoudProbe>&) {}
VELM_DEFINE_TYPE(LoudProbe, "Velm.Tests.LoudProbe")

// Does not register itself: it reports Probe's registration.
class QuietProbe : public Probe {};

class ComponentLookupTest : public WorldFixture {};

template <class T>
std::vector<platform::Component*> ByDynamicCast(const platform::SceneObject& object) {
    std::vector<platform::Component*> found;
    for (const auto& c : object.components())
        if (dynamic_cast<T*>(c.get()) != nullptr) found.push_back(c.get());
    return found;
}

template <class T>
std::vector<platform::Component*> ByLookup(const platform::SceneObject& object) {
    std::vector<platform::Component*> found;
    for (T* t : object.GetComponents<T>())
        found.push_back(dynamic_cast<platform::Component*>(t));
    return found;
}

TEST_F(ComponentLookupTest, EveryKindOfTypeFindsWhatADynamicCastFinds) {
    auto& object = platform::SceneObject::Create("A");
    object.AddComponent<Pinger>();
    object.AddComponent<QuietProbe>();
    object.AddComponent<LoudProbe>();
    object.AddComponent<Probe>();
    object.AddComponent<UpdateOnly>();
    // Twice: the second round reads the answers the first one cached.
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        EXPECT_EQ(ByLookup<platform::Component>(object), ByDynamicCast<platform::Component>(object));
        EXPECT_EQ(ByLookup<platform::Transform>(object), ByDynamicCast<platform::Transform>(object));
        EXPECT_EQ(ByLookup<Probe>(object), ByDynamicCast<Probe>(object));
        EXPECT_EQ(ByLookup<LoudProbe>(object), ByDynamicCast<LoudProbe>(object));
        EXPECT_EQ(ByLookup<QuietProbe>(object), ByDynamicCast<QuietProbe>(object));
        EXPECT_EQ(ByLookup<IPingable>(object), ByDynamicCast<IPingable>(object));
        EXPECT_EQ(ByLookup<Pinger>(object), ByDynamicCast<Pinger>(object));
        EXPECT_EQ(ByLookup<UpdateOnly>(object), ByDynamicCast<UpdateOnly>(object));
    }
    EXPECT_EQ(ByLookup<Probe>(object).size(), 3u);
    EXPECT_EQ(ByLookup<IPingable>(object).size(), 2u);
    // An interface comes back adjusted to the interface, not as the component's address.
    ASSERT_NE(object.GetComponent<IPingable>(), nullptr);
    EXPECT_EQ(object.GetComponent<IPingable>()->Ping(), 1);
    EXPECT_EQ(object.GetComponentsInChildren<IPingable>().back()->Ping(), 2);
    EXPECT_EQ(platform::World::Get().FindObjectsOfType<QuietProbe>().size(), 1u);
}

}  // namespace
}  // namespace velm::test
