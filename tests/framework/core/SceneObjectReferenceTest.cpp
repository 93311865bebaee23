/*
 * Checks the registry that lets code find scene objects and components by name. A reference
 * registers itself when it wakes, under its override or else its object's name, and gives that
 * name up when it is destroyed. The tests cover duplicates, renaming and stale entries, then how a
 * lookup by type chooses between the referenced component and others on the same object. Log
 * output is checked too, because refused or unknown names show up there.
 */
#include "framework/core/SceneObjectReference.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/scene/SceneObject.h"
#include "platform/scene/World.h"
#include "tests/support/WorldFixture.h"

namespace velm::test {

// Base of a small type family: DerivedTarget must match it without being an exact match, while
// Unrelated shares only the Component base.
class RefTarget : public platform::Component {
    VELM_OBJECT(RefTarget, platform::Component)
};
void RefTarget::Reflect(platform::TypeBuilder<RefTarget>&) {}
VELM_DEFINE_TYPE(RefTarget, "Tests.RefTarget")

class DerivedTarget : public RefTarget {
    VELM_OBJECT(DerivedTarget, RefTarget)
};
void DerivedTarget::Reflect(platform::TypeBuilder<DerivedTarget>&) {}
VELM_DEFINE_TYPE(DerivedTarget, "Tests.DerivedTarget")

class Unrelated : public platform::Component {
    VELM_OBJECT(Unrelated, platform::Component)
};
void Unrelated::Reflect(platform::TypeBuilder<Unrelated>&) {}
VELM_DEFINE_TYPE(Unrelated, "Tests.Unrelated")

namespace {

using Lines = std::vector<std::string>;

class SceneObjectReferenceTest : public WorldFixture {
  protected:
    // Registration happens on waking, so the object is switched off while the name and component
    // are set, then returned to its earlier state. An object may carry several references; adding
    // another must leave the earlier ones findable.
    SceneObjectReference& MakeReference(platform::SceneObject& object, const std::string& nameOverride = "",
                                        platform::Component* component = nullptr) {
        const bool wasActive = object.activeSelf();
        object.SetActive(false);
        auto& ref = object.AddComponent<SceneObjectReference>();
        ref._nameOverride = nameOverride;
        ref._component = platform::Ref<platform::Component>(component);
        object.SetActive(wasActive);
        return ref;
    }
};

TEST_F(SceneObjectReferenceTest, FindsObjectsByTheirNameOrTheOverride) {
    platform::SceneObject& door = platform::SceneObject::Create("Door");
    platform::SceneObject& key = platform::SceneObject::Create("Key");
    MakeReference(door);
    MakeReference(key, "Golden key");
    EXPECT_EQ(SceneObjectReference::FindGameObject("Door"), &door);
    EXPECT_EQ(SceneObjectReference::FindGameObject("Golden key"), &key);
    // An override replaces the object's own name rather than adding to it.
    EXPECT_EQ(SceneObjectReference::FindGameObject("Key"), nullptr);
    EXPECT_EQ(SceneObjectReference::FindGameObject(""), nullptr);
    EXPECT_EQ(SceneObjectReference::FindGameObject("Window"), nullptr);
}

// Both references carry the same name but only the first owns the entry. Destroying the refused
// one must compare the owner, not just the name, or it would remove the original's entry. It must
// not log a warning either.
TEST_F(SceneObjectReferenceTest, DuplicateNameIsRefusedAndItsDestructionKeepsTheOriginal) {
    platform::SceneObject& original = platform::SceneObject::Create("Spot");
    platform::SceneObject& duplicate = platform::SceneObject::Create("Spot");
    MakeReference(original);
    MakeReference(duplicate);
    EXPECT_EQ(log_.Errors(), Lines{"[SceneObjectReference] Already registered reference named 'Spot'"});
    platform::DestroyImmediate(duplicate);
    EXPECT_EQ(SceneObjectReference::FindGameObject("Spot"), &original);
    platform::DestroyImmediate(original);
    EXPECT_EQ(SceneObjectReference::FindGameObject("Spot"), nullptr);
    EXPECT_TRUE(log_.Warnings().empty());
}

// The name can change in two ways, through the override or through the object. In both cases the
// entry is stored under "Lamp", so unregistering by the current name would leave it behind and
// warn about "Old lamp".
TEST_F(SceneObjectReferenceTest, ARenamedReferenceGivesUpTheNameItWasRegisteredUnder) {
    for (const bool renameOverride : {false, true}) {
        SCOPED_TRACE(renameOverride ? "override renamed" : "object renamed");
        platform::SceneObject& lamp = platform::SceneObject::Create("Lamp");
        auto& ref = MakeReference(lamp, renameOverride ? "Lamp" : "");
        if (renameOverride) {
            ref._nameOverride = "Old lamp";
        } else {
            lamp.name("Old lamp");
        }
        platform::DestroyImmediate(lamp);
        EXPECT_EQ(SceneObjectReference::FindGameObject("Lamp"), nullptr);

        platform::SceneObject& newLamp = platform::SceneObject::Create("Lamp");
        // Registering the old name again shows that it is really free: a leftover entry could
        // cause a duplicate error or return the wrong object.
        MakeReference(newLamp);
        EXPECT_EQ(SceneObjectReference::FindGameObject("Lamp"), &newLamp);
        platform::DestroyImmediate(newLamp);
    }
    EXPECT_TRUE(log_.Errors().empty());
    EXPECT_TRUE(log_.Warnings().empty());
}

TEST_F(SceneObjectReferenceTest, ANameHeldOnlyByADestroyedObjectCanBeTaken) {
    // Registered by hand on an object that never woke, so its destruction unregisters nothing.
    platform::SceneObject& gone = platform::SceneObject::Create("Gone");
    gone.SetActive(false);
    auto& stale = gone.AddComponent<SceneObjectReference>();
    SceneObjectReference::RegisterReference(stale);
    platform::DestroyImmediate(gone);

    // The name still has an entry, but its object is gone. Unlike a living duplicate, it gives way
    // to the newcomer without an error.
    platform::SceneObject& live = platform::SceneObject::Create("Gone");
    MakeReference(live);
    EXPECT_EQ(SceneObjectReference::FindGameObject("Gone"), &live);
    EXPECT_TRUE(log_.Errors().empty());
}

TEST_F(SceneObjectReferenceTest, UnregisteringAnUnknownNameWarns) {
    platform::SceneObject& object = platform::SceneObject::Create("Ghost");
    auto& ref = MakeReference(object);
    // The first call removes the entry silently; the second finds nothing and logs the single
    // warning expected below.
    SceneObjectReference::UnregisterReference(ref);
    SceneObjectReference::UnregisterReference(ref);
    EXPECT_EQ(log_.Warnings(), Lines{"[SceneObjectReference] Reference named 'Ghost' not registered"});
}

// The referenced component wins when it is of the requested type or derived from it, even if
// another match was added to the object earlier. That is why "Derived" yields the derived
// component and not firstTarget.
TEST_F(SceneObjectReferenceTest, FindComponentUsesTheReferencedComponentWhenItsTypeMatches) {
    platform::SceneObject& object = platform::SceneObject::Create("Holder");
    auto& firstTarget = object.AddComponent<RefTarget>();
    auto& derived = object.AddComponent<DerivedTarget>();
    auto& unrelated = object.AddComponent<Unrelated>();
    platform::SceneObject& other = platform::SceneObject::Create("Other");
    MakeReference(object, "Derived", &derived);
    MakeReference(object, "Unrelated", &unrelated);
    MakeReference(other, "Plain");

    EXPECT_EQ(SceneObjectReference::FindComponent<RefTarget>("Derived"), &derived);
    EXPECT_EQ(SceneObjectReference::FindComponent<DerivedTarget>("Derived"), &derived);
    // An unrelated referenced component: the first matching component on the object instead.
    EXPECT_EQ(SceneObjectReference::FindComponent<RefTarget>("Unrelated"), &firstTarget);
    // Other has no RefTarget and its reference names no component, so the search of the object
    // comes up empty. An unknown name gives null in the same way.
    EXPECT_EQ(SceneObjectReference::FindComponent<RefTarget>("Plain"), nullptr);
    EXPECT_EQ(SceneObjectReference::FindComponent<RefTarget>("Missing"), nullptr);
}

// A reference without a component has the type SceneObject. With one, it takes that component's
// type: the derived target matches RefTarget, but only DerivedTarget exactly.
TEST_F(SceneObjectReferenceTest, TypeTestsFollowTheReferencedComponent) {
    platform::SceneObject& object = platform::SceneObject::Create("Holder");
    auto& derived = object.AddComponent<DerivedTarget>();
    auto& plain = MakeReference(object, "Plain");
    auto& typed = MakeReference(object, "Typed", &derived);
    EXPECT_TRUE(
        SceneObjectReference::DoesReferenceExactlyMatchType(plain, platform::SceneObject::StaticType()));
    EXPECT_TRUE(SceneObjectReference::DoesReferenceMatchType(typed, RefTarget::StaticType()));
    EXPECT_FALSE(SceneObjectReference::DoesReferenceExactlyMatchType(typed, RefTarget::StaticType()));
    EXPECT_TRUE(SceneObjectReference::DoesReferenceExactlyMatchType(typed, DerivedTarget::StaticType()));
    EXPECT_FALSE(SceneObjectReference::DoesReferenceMatchType(typed, Unrelated::StaticType()));

    // A component set after wake-up counts only once the type is recomputed.
    auto& unrelated = object.AddComponent<Unrelated>();
    plain._component = platform::Ref<platform::Component>(&unrelated);
    EXPECT_EQ(SceneObjectReference::FindComponent<Unrelated>("Plain"),
              &unrelated);  // found on the object anyway
    EXPECT_FALSE(SceneObjectReference::DoesReferenceMatchType(plain, Unrelated::StaticType()));
    // The type is worked out on waking and then kept, so changing the component has no effect on
    // the type tests until this call.
    plain.Initialize();
    EXPECT_TRUE(SceneObjectReference::DoesReferenceExactlyMatchType(plain, Unrelated::StaticType()));
}

// Only the component is destroyed. The object itself lives on, yet its name can no longer be
// looked up.
TEST_F(SceneObjectReferenceTest, DestroyedReferenceIsNoLongerFound) {
    platform::SceneObject& object = platform::SceneObject::Create("Brief");
    auto& ref = MakeReference(object);
    platform::DestroyImmediate(ref);
    EXPECT_EQ(SceneObjectReference::FindGameObject("Brief"), nullptr);
}

}  // namespace
}  // namespace velm::test
