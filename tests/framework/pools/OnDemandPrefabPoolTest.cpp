/*
 * Tests pools that create themselves on first access and hand out a typed component. Both pool
 * classes take their template from one static reference, which each test sets or leaves null
 * before touching _pInstance(). The tests follow the pool from creation with sixteen copies
 * through growth to the end-of-frame return done by the debug render variant.
 */
#include "framework/pools/OnDemandPrefabPool.h"

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "framework/pools/DebugRenderPrefabPool.h"
#include "platform/scene/SceneObject.h"
#include "tests/support/WorldFixture.h"

namespace velm::test {
namespace {

using platform::SceneObject;

// Has no behaviour. It gives the typed pools a component to look for on the copies.
class Label : public platform::Component {
    VELM_OBJECT(Label, platform::Component)
};
void Label::Reflect(platform::TypeBuilder<Label>&) {}
VELM_DEFINE_TYPE(Label, "Velm.Test.Label")

// The template the test pools hand out; set by each test.
platform::Ref<SceneObject>& TestPrefab() {
    // Static because the pools are created on demand and have no link to the fixture that owns the
    // template.
    static platform::Ref<SceneObject> prefab;
    return prefab;
}

class LabelPool : public VelmEngine::OnDemandPrefabPool<LabelPool, Label> {
    VELM_OBJECT(LabelPool, Base)
  protected:
    // Null while no template is set, and the pool then stays uninitialised.
    SceneObject* _pPrefab() const override { return TestPrefab().get(); }
};
void LabelPool::Reflect(platform::TypeBuilder<LabelPool>&) {}
VELM_DEFINE_TYPE(LabelPool, "Velm.Test.LabelPool")

class FrameLabelPool : public VelmEngine::DebugRenderPrefabPool<FrameLabelPool, Label> {
    VELM_OBJECT(FrameLabelPool, Base)
  protected:
    SceneObject* _pPrefab() const override { return TestPrefab().get(); }
};
void FrameLabelPool::Reflect(platform::TypeBuilder<FrameLabelPool>&) {}
VELM_DEFINE_TYPE(FrameLabelPool, "Velm.Test.FrameLabelPool")

class OnDemandPrefabPoolTest : public WorldFixture {
  protected:
    // Must run before the first _pInstance() call, since the pool makes its copies at that moment.
    // Without a Label the copies exist, but the typed draw fails.
    void UseTemplate(bool withLabel = true) {
        prefab_ = SceneObject::CreateDetached("Label");
        if (withLabel) prefab_->AddComponent<Label>();
        TestPrefab() = platform::Ref<SceneObject>(prefab_.get());
    }
    void TearDown() override {
        // The world goes first, while the template is still referenced. The reference is then
        // cleared so that a later test without a template really starts with none.
        WorldFixture::TearDown();
        TestPrefab().Reset();
    }
    std::unique_ptr<SceneObject> prefab_;
};

TEST_F(OnDemandPrefabPoolTest, MadeOnceOnFirstUseWithSixteenInstances) {
    UseTemplate();
    LabelPool* pool = LabelPool::_pInstance();
    ASSERT_NE(pool, nullptr);
    EXPECT_EQ(LabelPool::_pInstance(), pool);
    EXPECT_EQ(world().FindObjectsOfType<LabelPool>().size(), 1u);
    EXPECT_EQ(pool->sceneObject().name(), "LabelPool");
    EXPECT_TRUE(pool->_pIsInitialised());
    EXPECT_EQ(pool->_pNumInstances(), 16);
    EXPECT_EQ(pool->_instances.front()->name(), "Label (Clone)");
}

TEST_F(OnDemandPrefabPoolTest, SeventeenthDrawDoublesThePool) {
    UseTemplate();
    LabelPool* pool = LabelPool::_pInstance();
    // Uses up the initial sixteen, with no error so far.
    for (int i = 0; i < 16; ++i)
        ASSERT_NE(pool->InstantiateTyped(), nullptr);
    EXPECT_TRUE(log_.Errors().empty());
    Label* seventeenth = pool->InstantiateTyped();
    ASSERT_NE(seventeenth, nullptr);
    // The draw on an empty pool doubles it from 16 to 32 and succeeds, but logs an error to make
    // the growth visible.
    EXPECT_EQ(pool->_pNumInstances(), 32);
    EXPECT_EQ(log_.Errors(), std::vector<std::string>{"Pool size increased: LabelPool"});
    pool->Destroy(seventeenth);
    pool->Destroy(static_cast<Label*>(nullptr));
    // Seventeen were active and one was returned. The null call changes nothing.
    EXPECT_EQ(pool->_pActiveCount(), 16);
}

TEST_F(OnDemandPrefabPoolTest, WithoutATemplateThePoolNeverInitialises) {
    LabelPool* pool = LabelPool::_pInstance();
    EXPECT_FALSE(pool->_pIsInitialised());
    // Each failed draw reports the error, so two calls give two messages.
    EXPECT_EQ(pool->InstantiateTyped(), nullptr);
    EXPECT_EQ(pool->InstantiateTyped(), nullptr);
    EXPECT_EQ(log_.Errors(), (std::vector<std::string>{"[PrefabPool:LabelPool] Not initialized",
                                                       "[PrefabPool:LabelPool] Not initialized"}));
}

TEST_F(OnDemandPrefabPoolTest, InstanceWithoutTheTypedComponentGoesBack) {
    UseTemplate(false);
    LabelPool* pool = LabelPool::_pInstance();
    EXPECT_EQ(pool->InstantiateTyped(), nullptr);
    // The copy was drawn before its component was found missing, so it must be returned or it
    // would stay active unused.
    EXPECT_EQ(pool->_pActiveCount(), 0);
}

TEST_F(OnDemandPrefabPoolTest, DebugRenderPoolTakesEverythingBackAtTheEndOfTheFrame) {
    UseTemplate();
    FrameLabelPool* pool = FrameLabelPool::_pInstance();
    pool->InstantiateTyped();
    pool->InstantiateTyped();
    EXPECT_EQ(pool->_pActiveCount(), 2);
    Frames(1);
    EXPECT_EQ(pool->_pActiveCount(), 0);

    pool->enabled(false);
    Frames(1);  // the routine sees it disabled and ends
    pool->InstantiateTyped();
    // With the routine ended, the copy survives two frames. Enabling the pool again starts the
    // routine, which collects it in the next frame.
    Frames(2);
    EXPECT_EQ(pool->_pActiveCount(), 1);
    pool->enabled(true);
    Frames(1);
    EXPECT_EQ(pool->_pActiveCount(), 0);
}

}  // namespace
}  // namespace velm::test
