/*
 * Shows the state of the game on labels, sliders, panels and pooled popups. Most values arrive as
 * events from the currency and upgrade controllers, to which only the HUD held in the static
 * instance subscribes, from its awakening until it is destroyed. The upgrade panel is polled
 * instead: each frame compares the player's distance to the upgrade area of the current base.
 * Button actions go the other way, from the HUD to the player and the level controller. An unset
 * label, slider or animator is passed over silently, while a missing pool, panel or controller
 * that an action needs is mostly logged.
 */
#include "game/Hud.h"

#include <string>

#include "game/Currency.h"
#include "game/Levels.h"
#include "game/Player.h"
#include "game/PlayerData.h"
#include "game/Rocks.h"
#include "game/Upgrades.h"
#include "platform/core/Log.h"
#include "platform/math/Mathf.h"
#include "platform/math/Quaternion.h"
#include "platform/random/Random.h"
#include "platform/text/NumberFormat.h"
#include "platform/text/ValueText.h"

namespace {

// A float as the HUD shows it: the general form with up to 7 significant digits.
std::string FloatText(float value) {
    return platform::FormatNumber(value, "G7");
}

// The upgrade area of the current level's base, or null while no level with a base is loaded.
platform::Transform* CurrentUpgradeArea() {
    // Looked up afresh on each call, because the base changes with the level and a kept pointer
    // could outlive it.
    PlayersBase* base = LevelController::CurrentBase();
    return base != nullptr ? base->_pUpgradeArea() : nullptr;
}

// Does nothing for a label that is not set, so callers need no check of their own.
void ShowText(const platform::Ref<platform::Text>& label, std::string text) {
    if (platform::Text* target = label.get()) target->text(std::move(text));
}

void SetObjectActive(const platform::Ref<platform::SceneObject>& object, bool active) {
    if (platform::SceneObject* target = object.get()) target->SetActive(active);
}

}  // namespace

// Hashed once at start-up, so that the setters below pass a number instead of hashing the name on
// each call.
const int UIController::ANIMATOR_ID_Ready = platform::Animator::StringToHash("Ready");
const int UIController::ANIMATOR_ID_Active = platform::Animator::StringToHash("Active");

// The two button actions are registered by name beside the fields, so renaming either means
// changing every place that stores the name.
void UIController::Reflect(platform::TypeBuilder<UIController>& type) {
    type.Field("Item", &UIController::Item)
        .Field("UICam", &UIController::UICam)
        .Field("Panel_Upgrades", &UIController::Panel_Upgrades)
        .Field("Panel_Rewards", &UIController::Panel_Rewards)
        .Field("DistUpgradeAreaTrigger", &UIController::DistUpgradeAreaTrigger)
        .Field("CurrencyGainedPopupPool", &UIController::CurrencyGainedPopupPool)
        .Field("CurrencyGainedPopup_SpawnPoint", &UIController::CurrencyGainedPopup_SpawnPoint)
        .Field("RockCollectedPopupPool", &UIController::RockCollectedPopupPool)
        .Field("TargetCanvas", &UIController::TargetCanvas)
        .Field("_coinExplosionManager", &UIController::_coinExplosionManager)
        .Field("_txt_Current_Silver", &UIController::_txt_Current_Silver)
        .Field("_txt_Upgrade_Cost", &UIController::_txt_Upgrade_Cost)
        .Field("_txt_Upgrade_Level", &UIController::_txt_Upgrade_Level)
        .Field("_txt_Upgrade_CurrentDamage", &UIController::_txt_Upgrade_CurrentDamage)
        .Field("_txt_Upgrade_DamageIncrease", &UIController::_txt_Upgrade_DamageIncrease)
        .Field("_nextPickSlider", &UIController::_nextPickSlider)
        .Field("_minSlider", &UIController::_minSlider)
        .Field("_maxSlider", &UIController::_maxSlider)
        .Field("_txt_TimeRemaining", &UIController::_txt_TimeRemaining)
        .Field("_boostSlider", &UIController::_boostSlider)
        .Field("_boostAnimator", &UIController::_boostAnimator)
        .Field("_txt_Current_Gold", &UIController::_txt_Current_Gold)
        .Field("_txt_Current_Topaz", &UIController::_txt_Current_Topaz)
        .Field("_txt_Current_Ruby", &UIController::_txt_Current_Ruby)
        .Field("_txt_Current_Emerald", &UIController::_txt_Current_Emerald)
        .Field("_txt_Current_Tnt", &UIController::_txt_Current_Tnt)
        .Field("_txt_Current_Coins", &UIController::_txt_Current_Coins)
        .Field("_rocksCarriedDisplays", &UIController::_rocksCarriedDisplays)
        .Field("_levelCompletePanel", &UIController::_levelCompletePanel)
        .Field("_distUpgradeAreaTriggerSqr", &UIController::_distUpgradeAreaTriggerSqr)
        .Method("OnThrowTntClicked", &UIController::OnThrowTntClicked)
        .Method("LevelCompleteContinueClicked", &UIController::LevelCompleteContinueClicked);
}

VELM_DEFINE_TYPE(UIController, "UIController")

void UIController::OnAwake() {
    // A HUD that awakes while another is the instance does not subscribe; otherwise one credited
    // ore would give two popups.
    if (!instance) {
        instance = platform::Ref<UIController>(this);
        // The HUD that is the instance shows what the play areas report.
        Listen(true);
    }
    // Squared once, so that OnUpdate can compare distances without a square root: a trigger
    // distance of 3 is kept as 9. This overwrites the value loaded for the field, and a later
    // change to DistUpgradeAreaTrigger has no effect.
    _distUpgradeAreaTriggerSqr = DistUpgradeAreaTrigger * DistUpgradeAreaTrigger;
    // Despite its name, _minSlider is the slider's running position; its configured value is only
    // where it starts.
    if (platform::Slider* slider = _nextPickSlider.get()) slider->value(_minSlider);
    // The panel has to start inactive, since ShowLevelCompletePanel takes an active panel as
    // already shown and returns.
    if (platform::Animation* panel = _levelCompletePanel.get()) panel->sceneObject().SetActive(false);
}

// The handlers are bound to this object, so they must be gone before it is. This runs for a HUD
// that never subscribed as well.
void UIController::OnDestroyed() {
    Listen(false);
}

// Adding and removing share one list, so an event added here is also left on destruction. Removal
// binds each handler anew, so it depends on two binds of the same object and method counting as
// equal.
void UIController::Listen(bool listen) {
    const auto subscribe = [listen](auto sink, auto handler) {
        if (listen)
            sink.Add(handler);
        else
            sink.Remove(handler);
    };
    subscribe(CurrencyController::_onCarriedRocksCountChanged(),
              platform::Bind(this, &UIController::SetNumHeldRocks));
    subscribe(CurrencyController::_onMoneyValueChanged(),
              platform::Bind(this, &UIController::SetCurrentCoinValue));
    subscribe(CurrencyController::_onTntCountChanged(), platform::Bind(this, &UIController::SetCurrentTnt));
    subscribe(CurrencyController::_onRockCredited(), platform::Bind(this, &UIController::ShowCreditedRock));
    subscribe(CurrencyController::_onUpgradePurchased(),
              platform::Bind(this, &UIController::ShowUpgradePurchased));
    subscribe(UpgradeBaseController::_onBoostChanged(), platform::Bind(this, &UIController::SetBoostVisuals));
}

// Only the widget's ready state and the popup are handled here; the number on the held-ore label
// comes through SetNumHeldRocks.
void UIController::ShowCreditedRock(RockType rockType, float value) {
    UpdateHeldRocksDisplayVisibility(rockType);
    CreateCoinCounter(value);
}

// The slider moves one step per purchase, whatever the number of coins; the number only sets the
// size of the burst.
void UIController::ShowUpgradePurchased(int coins) {
    IncrementSlider();
    CreateCoinExplosion(coins);
}

void UIController::OnUpdate() {
    // Before a level with a base is loaded there is no upgrade area to be near.
    PlayerController* player = PlayerController::_pInstance();
    platform::Transform* upgradeArea = CurrentUpgradeArea();
    UpgradeBaseController* upgrades = UpgradeBaseController::instance.get();
    // With any of the three missing, the panel stays as it was last set instead of being hidden.
    if (player == nullptr || upgradeArea == nullptr || upgrades == nullptr) return;

    // Height is ignored, so only the distance along the ground counts. With a trigger distance of
    // 3, an offset of (2, 5, 2) gives 4 + 4 = 8, which is below 9 and shows the panel; an offset
    // of (3, 0, 0) gives exactly 9 and hides it.
    const platform::Vector3 d = player->transform().position() - upgradeArea->position();
    if (d.x * d.x + d.z * d.z < _distUpgradeAreaTriggerSqr) {
        SetObjectActive(Panel_Upgrades, true);
        const float power = PlayerData::_pPower();
        // The increment is a fraction of the base damage, and the damage shown is proportional to
        // power. With a base of 10 and an increment of 0.5, each level is worth 5, so power 4
        // shows 20 damage and a gain of 5.
        const float damagePerLevel = upgrades->_playerBaseDamage * upgrades->_playerDamageIncrementPerLevel;
        // Refilled on every frame near the area, so a purchase made there shows its new cost and
        // power without an event of its own.
        SetUpgradePanelValues(upgrades->_currentcost, power, damagePerLevel * power, damagePerLevel);
    } else {
        SetObjectActive(Panel_Upgrades, false);
    }
}

void UIController::SetNumHeldRocks(RockType rockType, int num) {
    const platform::Ref<platform::Text>* label = nullptr;
    // There is no default case, so a compiler that checks switches over enums can point out a kind
    // added later. Stone has no label and leaves the pointer null.
    switch (rockType) {
        case RockType::Silver:
            label = &_txt_Current_Silver;
            break;
        case RockType::Gold:
            label = &_txt_Current_Gold;
            break;
        case RockType::Topaz:
            label = &_txt_Current_Topaz;
            break;
        case RockType::Ruby:
            label = &_txt_Current_Ruby;
            break;
        case RockType::Emerald:
            label = &_txt_Current_Emerald;
            break;
        case RockType::Stone:
            break;
    }
    if (label != nullptr) ShowText(*label, platform::ToText(num));
    UpdateHeldRocksDisplayVisibility(rockType);
}

// Reads the carried count from the controller rather than taking it as an argument, so the count
// event and the credit event can both call it. The controller's count must therefore be up to date
// before either event is raised.
void UIController::UpdateHeldRocksDisplayVisibility(RockType rockType) {
    if (rockType == RockType::Stone) return;
    // The enum value is the index, with no shift for the skipped Stone, so the list must keep the
    // order of the enum. A kind beyond the end of the list simply has no widget.
    const auto index = static_cast<std::size_t>(rockType);
    if (index >= _rocksCarriedDisplays.size()) return;
    platform::Animator* display = _rocksCarriedDisplays[index].get();
    if (display == nullptr) return;
    CurrencyController* currency = CurrencyController::instance.get();
    if (currency == nullptr) {
        platform::Log::Error(LOG_TAG, "No CurrencyController instance to read the held ore from", this);
        return;
    }
    // One held ore is enough to make the widget ready; it goes back when the count reaches 0.
    display->SetBool(ANIMATOR_ID_Ready, currency->GetNumCarriedRocks(rockType) > 0);
}

void UIController::SetCurrentTnt(int num) {
    ShowText(_txt_Current_Tnt, platform::ToText(num));
}

void UIController::SetCurrentCoinValue(float val) {
    ShowText(_txt_Current_Coins, FloatText(val));
}

// Shows the amount in a pooled popup at the spawn point. All four parts are checked before
// anything is taken from the pool, so a failed check leaves no popup behind.
void UIController::CreateCoinCounter(float value) {
    PrefabPool* pool = CurrencyGainedPopupPool.get();
    platform::SceneObject* spawnPoint = CurrencyGainedPopup_SpawnPoint.get();
    platform::Camera* camera = platform::Camera::main();
    platform::Canvas* canvas = TargetCanvas.get();
    if (pool == nullptr || spawnPoint == nullptr || camera == nullptr || canvas == nullptr) {
        // Names the first missing part, in the order of the condition above. The last branch
        // stands for whatever is left, so a new check needs its own branch here too.
        platform::Log::Error(
            LOG_TAG,
            std::string("CreateCoinCounter: no ") + (pool == nullptr         ? "popup pool"
                                                     : spawnPoint == nullptr ? "popup spawn point"
                                                     : camera == nullptr     ? "main camera"
                                                                             : "target canvas"),
            this);
        return;
    }
    // The spawn point is in the world and the popup under the canvas, hence the conversion to
    // screen coordinates. It is made once, when the popup is created.
    const platform::Vector3 at = camera->WorldToScreenPoint(spawnPoint->transform().position());
    platform::SceneObject* popup =
        pool->AllocateFromPool(at, platform::Quaternion::identity, &canvas->transform());
    if (popup == nullptr) {
        platform::Log::Error(LOG_TAG, "CreateCoinCounter: the popup pool gave no popup", this);
        return;
    }
    if (auto* coinPopup = popup->GetComponent<CoinPopup>()) {
        coinPopup->SetMyValue(FloatText(value));
    } else {
        platform::Log::Error(LOG_TAG, "The popup " + popup->name() + " has no CoinPopup", popup);
    }
}

// Works like CreateCoinCounter, but starts from the player and shows an icon instead of an amount.
void UIController::CreateRockCollectedPopup(const platform::Sprite& img) {
    PrefabPool* pool = RockCollectedPopupPool.get();
    PlayerController* player = PlayerController::_pInstance();
    platform::Camera* camera = platform::Camera::main();
    platform::Canvas* canvas = TargetCanvas.get();
    if (pool == nullptr || player == nullptr || camera == nullptr || canvas == nullptr) {
        platform::Log::Error(
            LOG_TAG,
            std::string("CreateRockCollectedPopup: no ") + (pool == nullptr     ? "popup pool"
                                                            : player == nullptr ? "PlayerController instance"
                                                            : camera == nullptr ? "main camera"
                                                                                : "target canvas"),
            this);
        return;
    }
    // The offset spreads the popups of ores collected close together. It is added in world units
    // before the projection, so its size on screen depends on the camera.
    const float x = platform::Random::Range(-1.0f, 1.0f);
    const float y = platform::Random::Range(-1.0f, 1.0f);
    const platform::Vector3 at =
        camera->WorldToScreenPoint(player->transform().position() + platform::Vector3(x, y, 0));
    platform::SceneObject* popup =
        pool->AllocateFromPool(at, platform::Quaternion::identity, &canvas->transform());
    if (popup == nullptr) {
        platform::Log::Error(LOG_TAG, "CreateRockCollectedPopup: the popup pool gave no popup", this);
        return;
    }
    if (auto* rockPopup = popup->GetComponent<RockCollectedPopup>()) {
        rockPopup->SetIcon(img);
    } else {
        platform::Log::Error(LOG_TAG, "The popup " + popup->name() + " has no RockCollectedPopup", popup);
    }
}

void UIController::CreateCoinExplosion(int num) {
    if (CoinExplosionController* burst = _coinExplosionManager.get()) {
        burst->CreateCoins(num);
    } else {
        platform::Log::Error(LOG_TAG, "CreateCoinExplosion: no CoinExplosionController", this);
    }
}

void UIController::IncrementSlider() {
    // Wraps once the next step would reach the end, also for an end that is not a whole step away.
    _minSlider = _minSlider + 1 >= _maxSlider ? 0 : _minSlider + 1;
    if (platform::Slider* slider = _nextPickSlider.get()) slider->value(_minSlider);
}

// The slider receives a share, not seconds: 5 left of 20 gives 0.25, so its range should be 0 to
// 1. The label shows whole seconds, so it can read 0 while a fraction of a second is left.
void UIController::SetBoostVisuals(float boostmax, float boostcurrent, bool isboosting) {
    ShowText(_txt_TimeRemaining, platform::ToText(platform::Mathf::RoundToInt(boostcurrent)));
    // A boost of no length has no share left rather than a division by zero.
    if (platform::Slider* slider = _boostSlider.get())
        slider->value(boostmax > 0 ? boostcurrent / boostmax : 0);
    if (platform::Animator* animator = _boostAnimator.get())
        animator->SetBool(ANIMATOR_ID_Active, isboosting);
}

// Takes finished figures and only formats them; the level is a float and would show a fraction if
// it had one.
void UIController::SetUpgradePanelValues(float cost, float level, float damage, float nextdamage) {
    ShowText(_txt_Upgrade_Cost, FloatText(cost));
    ShowText(_txt_Upgrade_Level, "PICKAXE POWER LVL." + FloatText(level));
    ShowText(_txt_Upgrade_CurrentDamage, "DAMAGE: " + FloatText(damage));
    ShowText(_txt_Upgrade_DamageIncrease, "POWERUP + " + FloatText(nextdamage) + " DAMAGE");
}

// The panel object is activated even when there is no RewardController, so the error does not stop
// it from opening.
void UIController::ShowRewardPanel() {
    if (RewardController* rewards = RewardController::instance.get()) {
        rewards->SetVisible(true);
    } else {
        platform::Log::Error(LOG_TAG, "ShowRewardPanel: No RewardController instance", this);
    }
    SetObjectActive(Panel_Rewards, true);
}

// Mirrors ShowRewardPanel: the controller is told first, and the panel closes with or without it.
void UIController::HideRewardPanel() {
    if (RewardController* rewards = RewardController::instance.get()) {
        rewards->SetVisible(false);
    } else {
        platform::Log::Error(LOG_TAG, "HideRewardPanel: No RewardController instance", this);
    }
    SetObjectActive(Panel_Rewards, false);
}

void UIController::ShowLevelCompletePanel() {
    platform::Animation* panel = _levelCompletePanel.get();
    if (panel == nullptr) {
        platform::Log::Error(LOG_TAG, "ShowLevelCompletePanel: no level-complete panel", this);
        return;
    }
    // Makes repeated calls harmless: while the panel is up, its animation is not started again.
    if (panel->sceneObject().activeSelf()) return;
    // The animation sits on the object being activated, so activation comes before playback. The
    // rewind makes the panel of a later level start from the first frame again.
    panel->sceneObject().SetActive(true);
    panel->Rewind();
    panel->Play();
}

// Hiding the panel lets ShowLevelCompletePanel work for the next level. The three steps do not
// depend on each other, so a missing panel or player is no obstacle to loading the level.
void UIController::LevelCompleteContinueClicked() {
    if (platform::Animation* panel = _levelCompletePanel.get()) panel->sceneObject().SetActive(false);
    if (PlayerController* player = PlayerController::_pInstance()) {
        player->_pInputLocked(false);
    } else {
        platform::Log::Error(LOG_TAG, "LevelCompleteContinueClicked: No PlayerController instance", this);
    }
    if (LevelController* levels = LevelController::_pInstance()) {
        levels->LoadNextLevel();
    } else {
        platform::Log::Error(LOG_TAG, "LevelCompleteContinueClicked: No LevelController instance", this);
    }
}

// Asks for one volley of TNT_THROW_COUNT charges without looking at the stock here. The TNT label
// is not touched either; it follows the count event.
void UIController::OnThrowTntClicked() {
    if (PlayerController* player = PlayerController::_pInstance()) {
        player->ThrowTnt(TNT_THROW_COUNT, TNT_THROW_SPREAD);
    } else {
        platform::Log::Error(LOG_TAG, "OnThrowTntClicked: No PlayerController instance", this);
    }
}
