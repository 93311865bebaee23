// The pooled ore icon that rises from the miner when a chunk is collected.

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "framework/pools/PrefabPool.h"
#include "game/Rocks.h"
#include "platform/math/Quaternion.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/Transform.h"
#include "platform/ui/Image.h"
#include "tests/support/WorldFixture.h"

namespace velm::test {
namespace {

using platform::SceneObject;
using platform::Vector3;

// Draws an ore icon from a real pool, lets it rise and sends it back. The pool hands itself to the
// popup when it is drawn, and Deleteme uses that link to return the object; without it the popup
// can only hide itself and log an error. The popup moves along its own up axis, so its rotation
// sets the direction.
class RockCollectedPopupTest : public WorldFixture {
  protected:
    PrefabPool& MakePopupPool() {
        // The template is detached from the world and owned by the fixture, because the pool holds
        // just a reference to it and copies it when it needs instances.
        template_ = SceneObject::CreateDetached("Popup");
        auto& image = template_->AddComponent<platform::Image>();
        template_->AddComponent<RockCollectedPopup>()._myImage = platform::Ref<platform::Image>(&image);

        SceneObject& object = SceneObject::Create("PopupPool");
        // The pool must not wake before its prefab list is filled, so it is activated afterwards
        // and then initialised.
        object.SetActive(false);
        auto& pool = object.AddComponent<PrefabPool>();
        pool._prefabs = {{platform::Ref<SceneObject>(template_.get()), 2}};
        object.SetActive(true);
        pool.SafeInitialize();
        return pool;
    }

    std::unique_ptr<SceneObject> template_;
};

TEST_F(RockCollectedPopupTest, APopupShowsItsIconRisesAlongItsOwnUpAndGoesBackToItsPool) {
    PrefabPool& pool = MakePopupPool();
    SceneObject* popup = pool.Instantiate(Vector3(100, 200, 0), platform::Quaternion::Euler(0, 0, 90));
    ASSERT_NE(popup, nullptr);
    auto* component = popup->GetComponent<RockCollectedPopup>();
    EXPECT_EQ(component->_pool.get(), &pool);

    const platform::Sprite icon("ore/ruby.png");
    component->SetIcon(icon);
    EXPECT_EQ(popup->GetComponent<platform::Image>()->sprite(), icon);

    Frames(10, 0.05);  // half a second at 300 per second, along its up: world -x when turned by 90
    const Vector3 position = popup->transform().position();
    EXPECT_NEAR(position.x, 100 - 150, 1e-3f);
    // A popup that rose along the world's up instead would end at y = 350 with x still 100.
    EXPECT_NEAR(position.y, 200, 1e-3f);

    component->Deleteme();
    // Once returned, the object no longer counts as managed by the pool, though it still exists
    // and is merely inactive.
    EXPECT_FALSE(pool.ManagesInstance(popup));
    EXPECT_FALSE(popup->activeSelf());
}

TEST_F(RockCollectedPopupTest, APopupWithoutAPoolIsHiddenAndReported) {
    SceneObject& popup = SceneObject::Create("Stray");
    // This popup was created directly and not drawn, so no pool was ever linked to it.
    popup.AddComponent<RockCollectedPopup>().Deleteme();
    EXPECT_FALSE(popup.activeSelf());
    EXPECT_EQ(log_.Errors(),
              std::vector<std::string>{"[RockCollectedPopup] Stray has no pool to return to; it is hidden"});
}

}  // namespace
}  // namespace velm::test
