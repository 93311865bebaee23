/*
 * Checks how FXPool takes explosions from a prefab pool and places them in the scene. A test sets
 * up the floor and the pool first and the FXPool last, because the FXPool reads the floor's height
 * and registers itself as the instance while it is created. Spawned effects are then inspected
 * through the pool's own instance list, and failures through the log.
 */
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "game/Effects.h"
#include "platform/math/Quaternion.h"
#include "tests/game/effects/EffectsFixture.h"

namespace velm::test {
namespace {

using Lines = std::vector<std::string>;
using platform::SceneObject;
using platform::Vector3;

class FXPoolTest : public EffectsFixture {
  protected:
    // A pool of `count` explosions.
    PrefabPool& ExplosionPool(int count) {
        // The fixture owns the prefab and the pool is only given a reference to it. Calling this
        // twice in one test would destroy the first pool's prefab.
        explosion_ = SceneObject::CreateDetached("Explosion");
        PrefabPool& pool = Make<PrefabPool>("Explosions", [&](PrefabPool& p) {
            p._prefabs = {{platform::Ref<SceneObject>(explosion_.get()), count}};
        });
        // The tests spawn without running a frame, so the pool is initialised here and not left
        // for later.
        pool.SafeInitialize();
        return pool;
    }
    // Has to be called before Effects, since the floor is looked up by its tag when the FXPool is
    // created.
    void Floor(float y) {
        SceneObject& floor = SceneObject::Create("Ground");
        floor.tag(FXPool::FLOOR_TAG);
        floor.transform().position({0, y, 0});
    }
    FXPool& Effects(PrefabPool* pool) {
        return Make<FXPool>("FX", [&](FXPool& fx) { fx._pool_Explosion = pool; });
    }

    std::unique_ptr<SceneObject> explosion_;
};

TEST_F(FXPoolTest, SpawnsAtThePositionOrOnTheFloorUnturnedAndWithoutParent) {
    Floor(-2);
    PrefabPool& pool = ExplosionPool(2);
    FXPool& fx = Effects(&pool);
    EXPECT_EQ(FXPool::_pInstance(), &fx);
    EXPECT_FLOAT_EQ(fx._floorY, -2);
    fx.SpawnEffect({1, 5, 3}, FXPool::eEffect::Explosion, true);
    fx.SpawnEffect({1, 5, 3}, FXPool::eEffect::Explosion, false);
    // An assertion that ends the test, because the lines below index the first two instances.
    ASSERT_EQ(pool._pActiveCount(), 2);
    const SceneObject& snapped = *pool._instances[0];
    const SceneObject& free = *pool._instances[1];
    EXPECT_TRUE(snapped.activeInHierarchy());
    // Snapping replaces only the height: y 5 becomes the floor's -2 while x and z stay as asked.
    EXPECT_EQ(snapped.transform().position(), Vector3(1, -2, 3));
    EXPECT_EQ(free.transform().position(), Vector3(1, 5, 3));
    EXPECT_EQ(snapped.transform().rotation(), platform::Quaternion::identity);
    EXPECT_EQ(snapped.parent(), &pool.sceneObject());  // kept where the pool keeps it
    EXPECT_TRUE(log_.Errors().empty());
    EXPECT_TRUE(log_.Warnings().empty());
}

// The pool holds one explosion, so the first spawn uses it up and the second finds nothing. The
// pool is not grown; the spawn is dropped with an error naming the pool. An FXPool without a pool
// reports the effect's number instead.
TEST_F(FXPoolTest, AnEmptyPoolOrNoPoolIsReportedAndTheEffectSkipped) {
    PrefabPool& pool = ExplosionPool(1);
    FXPool& fx = Effects(&pool);
    fx.SpawnEffect({}, FXPool::eEffect::Explosion, false);
    fx.SpawnEffect({}, FXPool::eEffect::Explosion, false);
    FXPool& unset = Effects(nullptr);
    unset.SpawnEffect({}, FXPool::eEffect::Explosion, true);
    EXPECT_EQ(log_.Errors(), (Lines{"[FXPool] The pool 'Explosions' gave no effect; this one is skipped",
                                    "[FXPool] No pool for the effect 0 on 'FX'"}));
}

TEST_F(FXPoolTest, WithoutAFloorEffectsSnapToZeroAndTheInstanceClearsOnlyItself) {
    FXPool& older = Effects(nullptr);
    EXPECT_EQ(log_.Warnings(), Lines{"[FXPool] No object tagged 'Floor'; effects snap to y 0"});
    EXPECT_EQ(older._floorY, 0);
    FXPool& newer = Effects(nullptr);
    // The newer FXPool is already the instance, so destroying the older one must leave it
    // registered. Only the destruction of the registered one clears the instance to null. Destroy
    // is followed by a frame so that it has taken effect before the check.
    platform::Destroy(older.sceneObject());
    Frames(1);
    EXPECT_EQ(FXPool::_pInstance(), &newer);
    platform::Destroy(newer.sceneObject());
    Frames(1);
    EXPECT_EQ(FXPool::_pInstance(), nullptr);
}

}  // namespace
}  // namespace velm::test
