/*
 * Builds scene parts on request for tests of currency and the HUD. The helpers for the HUD and the
 * currency controller fill in an inactive object, let the test change it through a callback, and
 * then activate it, so that waking sees finished fields. The helpers for the miner, the level and
 * the upgrades leave their object inactive and set the static instance by hand. Templates stay
 * outside the scene in a vector owned by the fixture, and the pools and controllers point at them,
 * so they have to outlive the scene objects.
 */
#pragma once
// A small game scene built in code for the currency and HUD tests: a main camera, the HUD with
// every label, widget and popup pool, the currency controller, and the level, miner and upgrade
// objects that they read. Saved values go to a fresh preferences store in a temporary folder, and
// the ore table is a resource written per test.
//
// The miner, the level and the upgrade controller sit on inactive objects: only their data and
// their placement are read here, so none of their own behaviour runs.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "framework/pools/PrefabPool.h"
#include "game/Currency.h"
#include "game/Hud.h"
#include "game/Levels.h"
#include "game/Player.h"
#include "game/Rocks.h"
#include "game/Upgrades.h"
#include "platform/animation/Animation.h"
#include "platform/animation/AnimationDataReader.h"
#include "platform/animation/Animator.h"
#include "platform/camera/Camera.h"
#include "platform/prefs/Preferences.h"
#include "platform/random/Random.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "tests/support/TempAssetsFixture.h"
#include "tests/support/TempFolder.h"

namespace velm::test {

// Silver, gold, ruby and emerald have icons; topaz has none; stone is listed without one.
inline const char* kOreTable = R"({ "asset": "GameData", "fields": { "_rockDatas": [
    { "_type": "Stone", "_sprite": null, "_value": 0 },
    { "_type": "Silver", "_sprite": { "color": [0.8, 0.8, 0.8, 1] }, "_value": 10 },
    { "_type": "Gold", "_sprite": { "color": [1, 0.8, 0, 1] }, "_value": 25 },
    { "_type": "Topaz", "_sprite": null, "_value": 40 },
    { "_type": "Ruby", "_sprite": "ore/ruby.png", "_value": 60 },
    { "_type": "Emerald", "_sprite": "ore/emerald.png", "_value": 100 } ] } })";

// Every Make helper creates its own root object, so a test calls just the ones whose parts it
// reads. What a woken component should find at that moment has to be made before the helper that
// wakes it.
class GameSceneFixture : public TempAssetsFixture {
  protected:
    void SetUp() override {
        // A failed assertion returns from SetUp at once. GoogleTest then skips the test body but
        // still calls TearDown.
        ASSERT_TRUE(platform::Preferences::Open(prefsFolder_.path() / "preferences.sqlite"));
        TempAssetsFixture::SetUp();
        // Write is inherited, so the table is written after the base set-up has run.
        Write("resources/GameData.json", kOreTable);
        // A fixed seed gives every test the same random sequence, whichever tests ran before it.
        platform::Random::InitState(7);
    }
    void TearDown() override {
        // The base goes first, while the templates that pools and controllers point at still
        // exist. The store is closed last, so it is open through all the rest of the teardown.
        TempAssetsFixture::TearDown();
        templates_.clear();
        platform::Preferences::Close();
    }

    // One controller for every widget of the HUD: the parameters it sets, in one empty state.
    static std::shared_ptr<const platform::AnimatorController> WidgetController() {
        platform::DataErrors errors;
        // The resolver answers null for any clip name; the single Idle state names no clip, so the
        // controller is there for its parameters.
        auto controller = platform::ReadAnimatorController(
            nlohmann::json::parse(R"({ "parameters": [ { "name": "Ready", "type": "Bool" },
                { "name": "Active", "type": "Bool" }, { "name": "CurrentTnt", "type": "Int" } ],
                "layers": [ { "name": "Base Layer", "defaultState": "Idle", "states": [ { "name": "Idle" } ] } ] })"),
            "Widget", "widget.controller.json", [](const std::string&) { return nullptr; }, errors);
        // Each read error becomes a non-fatal failure with its text, so a mistake in the JSON
        // shows up as itself and not as an odd widget later.
        for (const auto& e : errors)
            ADD_FAILURE() << e.ToString();
        return controller;
    }

    // The object is attached before the caller adds components to it. Below an inactive root they
    // therefore stay asleep until the root is activated.
    platform::SceneObject& Child(platform::SceneObject& parent, const std::string& name) {
        platform::SceneObject& child = platform::SceneObject::Create(name);
        child.transform().SetParent(&parent.transform(), false);
        return child;
    }
    platform::Text& Label(platform::SceneObject& parent, const std::string& name) {
        return Child(parent, name).AddComponent<platform::Text>();
    }
    platform::Animator& Widget(platform::SceneObject& parent, const std::string& name) {
        auto& animator = Child(parent, name).AddComponent<platform::Animator>();
        // The controller's JSON is read again on each call, which also repeats the error check for
        // each widget.
        animator.runtimeAnimatorController(WidgetController());
        return animator;
    }
    // The returned reference stays valid as more templates are added: the vector may move its
    // unique_ptrs, but the objects stay where they are.
    platform::SceneObject& Template(const std::string& name) {
        templates_.push_back(platform::SceneObject::CreateDetached(name));
        return *templates_.back();
    }
    // A pool below `parent` that fills itself when it wakes.
    PrefabPool& Pool(platform::SceneObject& parent, const std::string& name, platform::SceneObject& prefab,
                     int count, PrefabPool::EInstantiateFailedPolicy policy) {
        auto& pool = Child(parent, name).AddComponent<PrefabPool>();
        // Set while the parent is still inactive. In the helpers here the root wakes later, and
        // the pool needs its type, prefab and count by then.
        pool._initType = VelmEngine::EInitializeType::AWAKE;
        // One entry replaces the whole list, so a pool hands out copies of a single template.
        pool._prefabs = {{platform::Ref<platform::SceneObject>(&prefab), count}};
        pool._onInstantiateFailed = policy;
        return pool;
    }

    // This object is active from the start, so the tag is put on before the camera component is
    // added.
    platform::Camera& MakeMainCamera() {
        platform::SceneObject& object = platform::SceneObject::Create("Main Camera");
        object.tag(platform::Camera::MAIN_CAMERA_TAG);
        return object.AddComponent<platform::Camera>();
    }

    // The HUD with every field set; `configure` runs before it wakes.
    UIController& MakeHud(const std::function<void(UIController&)>& configure = {}) {
        using Policy = PrefabPool::EInstantiateFailedPolicy;
        platform::SceneObject& root = platform::SceneObject::Create("HUD");
        // Everything down to the activation at the end relies on this: components added to an
        // active object could wake with their fields still unset.
        root.SetActive(false);
        canvas_ = &root.AddComponent<platform::Canvas>();
        UIController& ui = root.AddComponent<UIController>();
        ui.TargetCanvas = canvas_;
        ui.Panel_Upgrades = &Child(root, "Panel_Upgrades");
        ui.Panel_Rewards = &Child(root, "Panel_Rewards");
        ui.DistUpgradeAreaTrigger = 4;
        ui._txt_Current_Silver = &Label(root, "Silver");
        ui._txt_Current_Gold = &Label(root, "Gold");
        ui._txt_Current_Topaz = &Label(root, "Topaz");
        ui._txt_Current_Ruby = &Label(root, "Ruby");
        ui._txt_Current_Emerald = &Label(root, "Emerald");
        ui._txt_Current_Tnt = &Label(root, "Tnt");
        ui._txt_Current_Coins = &Label(root, "Coins");
        ui._txt_Upgrade_Cost = &Label(root, "Cost");
        ui._txt_Upgrade_Level = &Label(root, "Level");
        ui._txt_Upgrade_CurrentDamage = &Label(root, "Damage");
        ui._txt_Upgrade_DamageIncrease = &Label(root, "DamageIncrease");
        ui._txt_TimeRemaining = &Label(root, "TimeRemaining");
        auto& nextPick = Child(root, "NextPick").AddComponent<platform::Slider>();
        // The slider's own maximum of 10 differs from the 5 in _maxSlider, so the two values can
        // be told apart.
        nextPick.maxValue(10);
        ui._nextPickSlider = &nextPick;
        ui._maxSlider = 5;
        ui._boostSlider = &Child(root, "Boost").AddComponent<platform::Slider>();
        ui._boostAnimator = &Widget(root, "BoostWidget");
        // The list follows the order of the ore table: this empty entry is index 0, Silver is 1,
        // Gold 2 and so on to Emerald at 5. Leaving it out would move every widget one place down.
        ui._rocksCarriedDisplays.emplace_back();  // stone has no widget
        for (const char* kind : {"SilverWidget", "GoldWidget", "TopazWidget", "RubyWidget", "EmeraldWidget"})
            ui._rocksCarriedDisplays.emplace_back(&Widget(root, kind));
        ui._levelCompletePanel = &Child(root, "LevelComplete").AddComponent<platform::Animation>();

        // The text is added before the popup component, which needs a pointer to it. Both sit on
        // the template, so every pooled copy is made from the pair.
        platform::SceneObject& popup = Template("CoinPopup");
        auto& popupText = popup.AddComponent<platform::Text>();
        popup.AddComponent<CoinPopup>()._txtPopup = &popupText;
        ui.CurrencyGainedPopupPool = &Pool(root, "CoinPopups", popup, 8, Policy::GROW_BY_ONE);
        // Created without a parent, as are the two coin points below, so these objects are active
        // before the HUD is and their positions do not depend on its root.
        ui.CurrencyGainedPopup_SpawnPoint = &platform::SceneObject::Create("CoinPopupSpawn");
        ui.CurrencyGainedPopup_SpawnPoint->transform().position(platform::Vector3(-2, 3, 30));

        platform::SceneObject& rockPopup = Template("RockPopup");
        rockPopup.AddComponent<RockCollectedPopup>();
        ui.RockCollectedPopupPool = &Pool(root, "RockPopups", rockPopup, 2, Policy::GROW_BY_ONE);

        platform::SceneObject& coin = Template("Coin");
        auto& particle = coin.AddComponent<CoinUIParticle>();
        particle._speed = 10;
        particle._randomoffset = 20;
        platform::SceneObject& burstObject = Child(root, "CoinBurst");
        auto& burst = burstObject.AddComponent<CoinExplosionController>();
        // Fifteen coins with the FAIL policy, where both popup pools use GROW_BY_ONE. The pool
        // hangs below the HUD root, beside the burst object, and wakes with the rest.
        burst._pool = &Pool(root, "Coins", coin, 15, Policy::FAIL);
        burst._targetObj = &platform::SceneObject::Create("CoinCounter");
        // The counter lies 360 across and 1100 up from the spawn point at (540, 700), a path of
        // about 1157.
        burst._targetObj->transform().position(platform::Vector3(900, 1800, 0));
        burst._spawnPosition = &platform::SceneObject::Create("CoinSpawn");
        burst._spawnPosition->transform().position(platform::Vector3(540, 700, 0));
        burst.can = canvas_;
        ui._coinExplosionManager = &burst;

        // Runs after all the defaults, so a test can replace or clear any of them. An empty
        // std::function tests false; calling it would throw.
        if (configure) configure(ui);
        root.SetActive(true);
        return ui;
    }

    // The currency controller with a flying-icon template; `configure` runs before it wakes.
    CurrencyController& MakeCurrency(const std::function<void(CurrencyController&)>& configure = {}) {
        platform::SceneObject& object = platform::SceneObject::Create("Currency");
        // The same order as in MakeHud: inactive, filled in, changed by the test, then woken.
        object.SetActive(false);
        auto& currency = object.AddComponent<CurrencyController>();
        platform::SceneObject& icon = Template("OreIcon");
        auto& image = icon.AddComponent<platform::Image>();
        icon.AddComponent<OreToBurnUIElementController>().iconImage = &image;
        currency._oreToBurnUIFloaterPrefab = &icon;
        // This animator belongs to the currency object, so a test of the currency controller needs
        // no HUD.
        currency._tnt_UI_Animator = &Widget(object, "TntButton");
        if (configure) configure(currency);
        object.SetActive(true);
        return currency;
    }

    PlayerController& MakePlayer(const platform::Vector3& position) {
        platform::SceneObject& object = platform::SceneObject::Create("Miner");
        object.SetActive(false);
        object.transform().position(position);
        auto& player = object.AddComponent<PlayerController>();
        // The object stays inactive, so the instance is set by hand for code that looks the miner
        // up through it.
        PlayerController::_pInstance(&player);
        return player;
    }

    // The current level with its base, forge and upgrade area.
    PlayersBase& MakeLevel(const platform::Vector3& forge, const platform::Vector3& upgradeArea) {
        // Builds Levels, Level 1 and Base inside one another, with Forge and UpgradeArea below
        // Base. None of the parents is moved, so the two points end up exactly where the caller
        // asks.
        platform::SceneObject& root = platform::SceneObject::Create("Levels");
        root.SetActive(false);
        auto& levels = root.AddComponent<LevelController>();
        auto& level = Child(root, "Level 1").AddComponent<LevelBehaviour>();
        auto& base = Child(level.sceneObject(), "Base").AddComponent<PlayersBase>();
        platform::SceneObject& forgeObject = Child(base.sceneObject(), "Forge");
        forgeObject.transform().position(forge);
        platform::SceneObject& upgradeObject = Child(base.sceneObject(), "UpgradeArea");
        upgradeObject.transform().position(upgradeArea);
        // The links are made from the inside out: the base gets its two points, the level its
        // base, the controller its current level, and the instance comes last.
        base._forgeBurnPoint = &forgeObject.transform();
        base._upgradeArea = &upgradeObject.transform();
        level._playersBase = &base;
        levels._pCurrentLevelBehaviour(&level);
        LevelController::_pInstance(&levels);
        return base;
    }

    UpgradeBaseController& MakeUpgrades(float cost) {
        platform::SceneObject& object = platform::SceneObject::Create("Upgrades");
        object.SetActive(false);
        auto& upgrades = object.AddComponent<UpgradeBaseController>();
        // The cost is a plain field, so a test can change the price later through the returned
        // reference.
        upgrades._currentcost = cost;
        UpgradeBaseController::instance = &upgrades;
        return upgrades;
    }

    // Instances of the pool handed out now; -1 without a pool.
    static int Active(const PrefabPool* pool) { return pool != nullptr ? pool->_pActiveCount() : -1; }

    // A member, so the folder exists before SetUp opens the store in it and is removed after
    // TearDown has closed the store.
    TempFolder prefsFolder_{"velm-prefs"};
    // Null until MakeHud runs; a pointer to a component of the HUD root, not owned here.
    platform::Canvas* canvas_ = nullptr;
    // Owns the detached templates; the components hold plain references to them.
    std::vector<std::unique_ptr<platform::SceneObject>> templates_;
};

}  // namespace velm::test
