#pragma once
// A fresh world on a fresh preferences store (where the saved player values live), with pools
// built from templates in code and, on request, a physics world.

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "framework/pools/PrefabPool.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/prefs/Preferences.h"
#include "platform/scene/SceneObject.h"
#include "tests/support/TempFolder.h"
#include "tests/support/WorldFixture.h"

namespace velm::test {

class GameFixture : public WorldFixture {
  protected:
    void SetUp() override {
        ASSERT_TRUE(platform::Preferences::Open(prefsFolder_ / "preferences.sqlite"));
        WorldFixture::SetUp();
    }
    void TearDown() override {
        if (physics_) {
            world().RemoveSystem(*physics_);
            physics_.reset();
        }
        WorldFixture::TearDown();
        platform::Preferences::Close();
    }

    void StartPhysics() {
        physics_ = std::make_unique<platform::PhysicsWorld>();
        world().AddSystem(*physics_);
    }

    // An object that never wakes: it holds another area's component whose behaviour the test
    // leaves out, while its fields and transform can still be used.
    static platform::SceneObject& Dormant(const std::string& name) {
        platform::SceneObject& object = platform::SceneObject::Create(name);
        object.SetActive(false);
        return object;
    }

    // A template outside any scene, kept for the test's length.
    platform::SceneObject& Template(const std::string& name) {
        templates_.push_back(platform::SceneObject::CreateDetached(name));
        return *templates_.back();
    }

    // An initialised pool of `count` copies of `prefab`.
    static PrefabPool& MakePool(
        const std::string& name, platform::SceneObject& prefab, int count,
        PrefabPool::EInstantiateFailedPolicy policy = PrefabPool::EInstantiateFailedPolicy::FAIL) {
        platform::SceneObject& object = platform::SceneObject::Create(name);
        object.SetActive(false);
        auto& pool = object.AddComponent<PrefabPool>();
        pool._prefabs = {{platform::Ref<platform::SceneObject>(&prefab), count}};
        pool._onInstantiateFailed = policy;
        object.SetActive(true);
        pool.SafeInitialize();
        return pool;
    }

    TempFolder prefsFolder_{"velm-game-prefs"};
    std::unique_ptr<platform::PhysicsWorld> physics_;
    std::vector<std::unique_ptr<platform::SceneObject>> templates_;
};

}  // namespace velm::test
