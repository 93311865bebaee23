#pragma once
// The heads-up display: money, held ore, TNT, boost timer, the upgrade panel near the base's
// upgrade area, the reward and level-complete panels, and the pooled popups.

#include <string>
#include <vector>

#include "framework/pools/PrefabPool.h"
#include "game/RockType.h"
#include "platform/animation/Animation.h"
#include "platform/animation/Animator.h"
#include "platform/camera/Camera.h"
#include "platform/core/Ref.h"
#include "platform/core/Reflection.h"
#include "platform/core/StaticRef.h"
#include "platform/scene/Component.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Sprite.h"
#include "platform/ui/Text.h"

class CoinExplosionController;

class UIController : public platform::Component {
    VELM_OBJECT(UIController, platform::Component)

  public:
    static constexpr const char* LOG_TAG = "[UIController] ";
    static const int ANIMATOR_ID_Ready;
    static const int ANIMATOR_ID_Active;
    static constexpr int TNT_THROW_COUNT = 3;
    static constexpr float TNT_THROW_SPREAD = 5;

    // The first controller created.
    static inline platform::StaticRef<UIController> instance;

    // Configuration.
    platform::Ref<platform::SceneObject> Item;
    platform::Ref<platform::Camera> UICam;
    platform::Ref<platform::SceneObject> Panel_Upgrades;
    platform::Ref<platform::SceneObject> Panel_Rewards;
    float DistUpgradeAreaTrigger = 0;
    platform::Ref<PrefabPool> CurrencyGainedPopupPool;
    platform::Ref<platform::SceneObject> CurrencyGainedPopup_SpawnPoint;
    platform::Ref<PrefabPool> RockCollectedPopupPool;
    platform::Ref<platform::Canvas> TargetCanvas;
    platform::Ref<CoinExplosionController> _coinExplosionManager;
    platform::Ref<platform::Text> _txt_Current_Silver;
    platform::Ref<platform::Text> _txt_Upgrade_Cost;
    platform::Ref<platform::Text> _txt_Upgrade_Level;
    platform::Ref<platform::Text> _txt_Upgrade_CurrentDamage;
    platform::Ref<platform::Text> _txt_Upgrade_DamageIncrease;
    platform::Ref<platform::Slider> _nextPickSlider;
    float _minSlider = 0;
    float _maxSlider = 0;
    platform::Ref<platform::Text> _txt_TimeRemaining;
    platform::Ref<platform::Slider> _boostSlider;
    platform::Ref<platform::Animator> _boostAnimator;
    platform::Ref<platform::Text> _txt_Current_Gold;
    platform::Ref<platform::Text> _txt_Current_Topaz;
    platform::Ref<platform::Text> _txt_Current_Ruby;
    platform::Ref<platform::Text> _txt_Current_Emerald;
    platform::Ref<platform::Text> _txt_Current_Tnt;
    platform::Ref<platform::Text> _txt_Current_Coins;
    std::vector<platform::Ref<platform::Animator>> _rocksCarriedDisplays;  // indexed by RockType
    platform::Ref<platform::Animation> _levelCompletePanel;

    // Run-time state.
    float _distUpgradeAreaTriggerSqr = 0;

    void SetNumHeldRocks(RockType rockType, int num);
    void UpdateHeldRocksDisplayVisibility(RockType rockType);
    void SetCurrentTnt(int num);
    void SetCurrentCoinValue(float val);
    void CreateCoinCounter(float value);
    void CreateRockCollectedPopup(const platform::Sprite& img);
    void CreateCoinExplosion(int num);
    void IncrementSlider();
    void SetBoostVisuals(float boostmax, float boostcurrent, bool isboosting);
    void SetUpgradePanelValues(float cost, float level, float damage, float nextdamage);
    void ShowRewardPanel();
    void HideRewardPanel();
    void ShowLevelCompletePanel();

    // Button actions.
    void LevelCompleteContinueClicked();
    void OnThrowTntClicked();

    void OnAwake() override;
    void OnUpdate() override;
    void OnDestroyed() override;

  private:
    // Subscribes to (or leaves) the events of the currency and upgrade controllers.
    void Listen(bool listen);
    // A deposited ore paid: its held-ore widget and the money gained.
    void ShowCreditedRock(RockType rockType, float value);
    // A power level was bought: the slider moves on and the coins burst.
    void ShowUpgradePurchased(int coins);
};
