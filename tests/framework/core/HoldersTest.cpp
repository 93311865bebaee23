/*
 * Checks three ways of holding a shared object: the per-type facade slot, the singleton holder and
 * the weak reference. They differ in what happens on replacement and on the death of the target. A
 * facade can be overwritten with a warning and reads as null once its component is destroyed, a
 * singleton refuses a second object and keeps a dead one until it is cleared, and a weak reference
 * simply reads as null.
 */
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "framework/core/Facades.h"
#include "framework/core/NullableWeakRef.h"
#include "framework/core/Singleton.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/World.h"
#include "tests/support/WorldFixture.h"

namespace velm::test {

// A component with a registered type name, which the overwrite warning is expected to print.
class ProbeFacade : public platform::Component {
    VELM_OBJECT(ProbeFacade, platform::Component)
};
void ProbeFacade::Reflect(platform::TypeBuilder<ProbeFacade>&) {}
VELM_DEFINE_TYPE(ProbeFacade, "Tests.ProbeFacade")

// Facade types without a registration of their own.
class IProbeFacade {
  public:
    virtual ~IProbeFacade() = default;
};
class INamedProbeFacade {
  public:
    virtual ~INamedProbeFacade() = default;
};
// Inherits a registered base but registers nothing itself, which makes it usable with each facade
// type below and shows whether the base's name leaks into the warning.
class DerivedProbeFacade : public ProbeFacade, public IProbeFacade, public INamedProbeFacade {};

}  // namespace velm::test

// Gives the interface an explicit name without registering a type; the warning must prefer it to
// the name as written in C++.
template <>
struct platform::TypeFullName<velm::test::INamedProbeFacade> {
    static constexpr const char* value = "Tests.INamedProbeFacade";
};

namespace velm::test {
namespace {

using HoldersTest = WorldFixture;

TEST_F(HoldersTest, FacadeRegistrationReplacesWithAWarningAndNoneClears) {
    auto& first = platform::SceneObject::Create("First").AddComponent<ProbeFacade>();
    auto& second = platform::SceneObject::Create("Second").AddComponent<ProbeFacade>();
    EXPECT_EQ(Facades<ProbeFacade>::Instance(), nullptr);
    Facades<ProbeFacade>::Register(&first);
    EXPECT_TRUE(log_.Warnings().empty());
    Facades<ProbeFacade>::Register(&second);
    EXPECT_EQ(Facades<ProbeFacade>::Instance(), &second);
    EXPECT_EQ(log_.Warnings(),
              std::vector<std::string>{"Overwritten pre-existing singleton reference for Tests.ProbeFacade"});
    Facades<ProbeFacade>::Register(nullptr);
    EXPECT_EQ(Facades<ProbeFacade>::Instance(), nullptr);
    // Still one warning: clearing a filled slot does not count as an overwrite.
    EXPECT_EQ(log_.Warnings().size(), 1u);
}

// Registers two components in the slot for T and returns the resulting warning, or an empty string
// if there was none, so a missing warning fails the comparison instead of reading from an empty
// list.
template <class T>
std::string OverwriteWarning() {
    // A fresh capture for each call keeps warnings from earlier facade types out of the result.
    LogCapture log;
    auto& first = platform::SceneObject::Create("First").AddComponent<DerivedProbeFacade>();
    auto& second = platform::SceneObject::Create("Second").AddComponent<DerivedProbeFacade>();
    Facades<T>::Register(&first);
    Facades<T>::Register(&second);
    return log.Warnings().empty() ? "" : log.Warnings().back();
}

TEST_F(HoldersTest, AnOverwriteWarningNamesAFacadeTypeAsWrittenWithoutARegistration) {
    const std::string prefix = "Overwritten pre-existing singleton reference for ";
    EXPECT_EQ(OverwriteWarning<IProbeFacade>(), prefix + "velm::test::IProbeFacade");
    EXPECT_EQ(OverwriteWarning<INamedProbeFacade>(), prefix + "Tests.INamedProbeFacade");
    // Not its base's registered name.
    EXPECT_EQ(OverwriteWarning<DerivedProbeFacade>(), prefix + "velm::test::DerivedProbeFacade");
}

TEST_F(HoldersTest, FacadeReadsAsNoneOnceItsComponentIsDestroyed) {
    auto& facade = platform::SceneObject::Create("Facade").AddComponent<ProbeFacade>();
    Facades<ProbeFacade>::Register(&facade);
    platform::DestroyImmediate(facade.sceneObject());
    // Nobody cleared the slot, so the facade itself has to notice that its component is gone.
    EXPECT_EQ(Facades<ProbeFacade>::Instance(), nullptr);
}

TEST(SingletonHolder, FillsOnlyWhenEmptyAndClearsOnlyWithTheHeldObject) {
    Singleton<std::string> holder;
    auto first = std::make_shared<std::string>("first");
    auto second = std::make_shared<std::string>("second");
    EXPECT_FALSE(holder._pExists());
    holder._pInstance(first);
    holder._pInstance(second);  // keeps the first
    EXPECT_EQ(holder._pInstance(), first);
    // Set reports whether the slot was filled: it refuses when the slot is taken, and a null value
    // is refused as well.
    EXPECT_FALSE(holder.Set(second));
    EXPECT_FALSE(holder.Set(nullptr));
    // Only the held object can empty the slot, so a non-owner passing its own pointer changes
    // nothing.
    EXPECT_FALSE(holder.Unset(second));
    EXPECT_FALSE(holder.Unset(nullptr));
    EXPECT_EQ(holder._pInstance(), first);
    holder._pInstance(nullptr);  // clears
    EXPECT_FALSE(holder._pExists());
    EXPECT_TRUE(holder.Set(second));
    // After the explicit clear the slot accepts the second object, and that same object can
    // release it.
    EXPECT_TRUE(holder.Unset(second));
}

TEST(SingletonHolder, StaticFormsWorkOnAnySlot) {
    std::shared_ptr<int> slot;
    auto value = std::make_shared<int>(3);
    EXPECT_TRUE(Singleton<int>::Set(slot, value));
    // The refused value 4 is dropped and the slot keeps 3.
    EXPECT_FALSE(Singleton<int>::Set(slot, std::make_shared<int>(4)));
    EXPECT_EQ(*slot, 3);
    EXPECT_TRUE(Singleton<int>::Unset(slot, value));
    EXPECT_EQ(slot, nullptr);
}

TEST_F(HoldersTest, SingletonOfAnEngineObjectStillHoldsItAfterItDies) {
    Singleton<platform::SceneObject> holder;
    platform::SceneObject& object = platform::SceneObject::Create("Held");
    // This reference is kept past the destruction because Unset needs the same object to match the
    // slot.
    platform::Ref<platform::SceneObject> ref(&object);
    holder._pInstance(ref);
    platform::DestroyImmediate(object);
    // A plain reference test: the slot stays filled until it is cleared with that object.
    EXPECT_TRUE(holder._pExists());
    // A dead object still occupies the slot, so a live one can't take its place until Unset
    // succeeds.
    EXPECT_FALSE(holder.Set(platform::Ref<platform::SceneObject>(&platform::SceneObject::Create("Other"))));
    EXPECT_TRUE(holder.Unset(ref));
    EXPECT_FALSE(holder._pExists());
}

TEST(WeakReference, ReadsNoneWhenNeverSetOrWhenTheTargetIsGone) {
    NullableWeakRef<int> weak;
    EXPECT_EQ(weak._pTarget(), nullptr);
    auto target = std::make_shared<int>(9);
    weak._pTarget(target);
    EXPECT_EQ(weak._pTarget(), target);
    auto other = std::make_shared<int>(10);
    weak._pTarget(other);
    EXPECT_EQ(*weak._pTarget(), 10);
    // This was the last owner, so the integer is freed here; the weak reference must not have kept
    // it alive.
    other.reset();
    EXPECT_EQ(weak._pTarget(), nullptr);
}

}  // namespace
}  // namespace velm::test
