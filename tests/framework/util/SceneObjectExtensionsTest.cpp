/*
 * Checks helpers that name, search, copy, destroy and mark scene objects. The tests share one
 * small tree with an active and an inactive branch, which shows which operations reach inactive
 * objects. Marker serves as a component with no content of its own, and the captured log confirms
 * how failures are reported.
 */
#include "framework/util/SceneObjectExtensions.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/device/Screen.h"
#include "platform/scene/Transform.h"
#include "tests/support/WorldFixture.h"

namespace {

// The type name registered below is the text that the error about a lacking component shows.
class Marker : public platform::Component {
    VELM_OBJECT(Marker, platform::Component)
};
void Marker::Reflect(platform::TypeBuilder<Marker>&) {}
VELM_DEFINE_TYPE(Marker, "VelmEngine.Tests.Marker")

class SceneObjectExtensions : public velm::test::WorldFixture {
  protected:
    // Root/{A/{Leaf}, B(inactive)/{Deep}}
    void SetUp() override {
        WorldFixture::SetUp();
        root_ = &platform::SceneObject::Create("Root");
        a_ = Child(*root_, "A");
        leaf_ = Child(*a_, "Leaf");
        b_ = Child(*root_, "B");
        deep_ = Child(*b_, "Deep");
        // Deactivating B also takes Deep out of the active scene, though Deep's own flag is not
        // touched.
        b_->SetActive(false);
    }
    static platform::SceneObject* Child(platform::SceneObject& parent, const char* name) {
        platform::SceneObject& child = platform::SceneObject::Create(name);
        child.transform().SetParent(&parent.transform(), false);
        return &child;
    }
    platform::SceneObject *root_ = nullptr, *a_ = nullptr, *leaf_ = nullptr, *b_ = nullptr, *deep_ = nullptr;
};

TEST_F(SceneObjectExtensions, FullNamesRunFromTheRoot) {
    // The separator also stands in front of the root's name, and a component yields the name of
    // its object.
    EXPECT_EQ(Extensions::GetFullName(*leaf_, '/'), "/Root/A/Leaf");
    EXPECT_EQ(Extensions::GetFullName(*root_, '.'), ".Root");
    EXPECT_EQ(Extensions::GetFullName(leaf_->AddComponent<Marker>(), '|'), "|Root|A|Leaf");
}

TEST_F(SceneObjectExtensions, EnsureComponentAddsOnlyWhenMissing) {
    int added = 0;
    Marker& first = Extensions::EnsureComponent<Marker>(*a_, [&](Marker&) { ++added; });
    // The second call starts from the component instead of the object. It finds the Marker that is
    // already there, so the callback does not run again and added stays at 1.
    Marker& second = Extensions::EnsureComponent<Marker>(first, [&](Marker&) { ++added; });
    EXPECT_EQ(&first, &second);
    EXPECT_EQ(added, 1);
    EXPECT_EQ(a_->GetComponents<Marker>().size(), 1u);
}

TEST_F(SceneObjectExtensions, InstantiateWithoutTheComponentLeavesTheCopy) {
    // The copy is made before its component is looked up, which is why the message names
    // Leaf(Clone).
    EXPECT_EQ(Extensions::Instantiate<Marker>(nullptr, *leaf_), nullptr);
    ASSERT_EQ(log_.Errors().size(), 1u);
    EXPECT_EQ(log_.Errors()[0],
              "Object \"Leaf(Clone)\" does not have component \"VelmEngine.Tests.Marker\" attached");
    // Root, A, Leaf and the copy make four. B and Deep are inactive and are not counted.
    EXPECT_EQ(world().FindObjectsOfType<platform::Transform>().size(), 4u);  // the copy stays
    leaf_->AddComponent<Marker>();
    Marker* copied = Extensions::Instantiate<Marker>(nullptr, *leaf_);
    ASSERT_NE(copied, nullptr);
    EXPECT_NE(&copied->sceneObject(), leaf_);
    log_.Clear();
    EXPECT_EQ(Extensions::Instantiate<Marker>(nullptr, std::string("NoSuchTemplate")), nullptr);
    EXPECT_EQ(log_.Errors().back(), "Couldn't load prefab \"NoSuchTemplate\" from resources");
}

TEST_F(SceneObjectExtensions, HardDestroyIsImmediateOnlyWhenNotPlaying) {
    platform::Ref<platform::SceneObject> ref(leaf_);
    platform::Ref<platform::SceneObject> watch(leaf_);
    // The call empties the reference passed to it at once, so watch is needed to see when the
    // object itself goes.
    Extensions::hardDestroyGameObject(ref);
    EXPECT_FALSE(ref);
    EXPECT_TRUE(watch);  // at the end of the frame
    Frames(1);
    EXPECT_FALSE(watch);

    // Outside play mode there is no waiting for a frame to end, so watchNow is empty right after
    // the call.
    platform::Application::isPlaying(false);
    platform::Ref<platform::SceneObject> now(deep_);
    platform::Ref<platform::SceneObject> watchNow(deep_);
    Extensions::hardDestroyGameObject(now);
    EXPECT_FALSE(watchNow);
    platform::Ref<platform::SceneObject> none;
    // An empty reference is accepted and nothing happens.
    Extensions::hardDestroyGameObject(none);
}

TEST_F(SceneObjectExtensions, LayersAndTagsReachInactiveDescendants) {
    Extensions::SetLayerRecursively(*root_, 5);
    Extensions::SetTagRecursively(*root_, "Ore");
    for (platform::SceneObject* o : {root_, a_, leaf_, b_, deep_}) {
        EXPECT_EQ(o->layer(), 5) << o->name();
        EXPECT_EQ(o->tag(), "Ore") << o->name();
    }
    log_.Clear();
    // The layer is refused, so A keeps 5. A single info line appears, although the subtree holds
    // both A and Leaf.
    Extensions::SetLayerRecursively(*a_, 40);
    EXPECT_EQ(log_.Infos(), std::vector<std::string>{"Layer: 40"});
    EXPECT_EQ(a_->layer(), 5);  // the engine refuses the layer itself, with its own error
}

TEST_F(SceneObjectExtensions, FindChildDeepTriesPathsThenSubtreesInOrder) {
    const platform::Transform& r = root_->transform();
    EXPECT_EQ(Extensions::FindChildDeep(r, "A"), &a_->transform());
    EXPECT_EQ(Extensions::FindChildDeep(r, "A/Leaf"), &leaf_->transform());
    EXPECT_EQ(Extensions::FindChildDeep(r, "Leaf"), &leaf_->transform());
    // Deep sits under the inactive B and is still found.
    EXPECT_EQ(Extensions::FindChildDeep(r, "Deep"), &deep_->transform());
    EXPECT_EQ(Extensions::FindChildDeep(r, "Nope"), nullptr);
}

TEST_F(SceneObjectExtensions, InFrontAlongTheOthersForwardAxis) {
    Marker& viewer = root_->AddComponent<Marker>();
    Marker& target = a_->AddComponent<Marker>();
    // The viewer stands at the origin facing +z, so the target is 2 ahead. That passes a threshold
    // of 1.5 but not 2.0, because the comparison is strict. Seen from the target, the viewer is at
    // -2 and fails even a threshold of 0.
    a_->transform().position(platform::Vector3(0, 0, 2));
    EXPECT_TRUE(Extensions::IsInfrontOf(target, viewer, 1.5f));
    EXPECT_FALSE(Extensions::IsInfrontOf(target, viewer, 2.0f));
    EXPECT_FALSE(Extensions::IsInfrontOf(viewer, target, 0.0f));
}

}  // namespace
