#pragma once
// A small mining scene built in code for each test: a real physics world (no gravity, one step
// per frame), scripted pointer input, the animation system, a preferences store in a temporary
// folder for the saved power, and helpers that build the miner, rocks with parts and chunks, the
// upgrade and currency components, a forge and a pool of TNT charges.

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "framework/pools/PrefabPool.h"
#include "game/Currency.h"
#include "game/Levels.h"
#include "game/Player.h"
#include "game/PlayerData.h"
#include "game/Rocks.h"
#include "game/Upgrades.h"
#include "platform/animation/AnimationDataReader.h"
#include "platform/animation/AnimationSystem.h"
#include "platform/input/InputSource.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/prefs/Preferences.h"
#include "platform/random/Random.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/Transform.h"
#include "tests/support/TempAssetsFixture.h"
#include "tests/support/TempFolder.h"

namespace velm::test {

class MinerFixture : public TempAssetsFixture {
  protected:
    static constexpr double kFrame = 0.02;  // one physics step per frame

    struct Miner {
        platform::SceneObject* object = nullptr;
        PlayerController* controller = nullptr;
        RockDetector* detector = nullptr;
        platform::Rigidbody* body = nullptr;
        platform::SceneObject* indicator = nullptr;
        platform::Transform* homingPoint = nullptr;
    };

    // A part of a rock: its damage threshold and the ore kinds of its chunks.
    struct PartSpec {
        int threshold = 0;
        std::vector<RockType> chunks;
    };

    void SetUp() override {
        TempAssetsFixture::SetUp();
        ASSERT_TRUE(platform::Preferences::Open(prefs_ / "preferences.sqlite"));
        // Ore kinds without icons, so no flying-icon pools are made.
        Write("resources/GameData.json",
              R"({"asset": "GameData", "fields": {"_rockDatas": [
                  {"_type": "Stone", "_value": 0}, {"_type": "Silver", "_value": 10},
                  {"_type": "Gold", "_value": 20}, {"_type": "Topaz", "_value": 30},
                  {"_type": "Ruby", "_value": 40}, {"_type": "Emerald", "_value": 50}]}})");
        physics_ = std::make_unique<platform::PhysicsWorld>();
        world().AddSystem(*physics_);
        world().AddSystem(inputSystem_);
        world().AddSystem(animation_);
        platform::Physics::gravity(platform::Vector3::zero);
        platform::Random::InitState(12345);
    }

    void TearDown() override {
        world().RemoveSystem(animation_);
        world().RemoveSystem(inputSystem_);
        world().RemoveSystem(*physics_);
        physics_.reset();
        TempAssetsFixture::TearDown();
        platform::Preferences::Close();
    }

    void Steps(int count) { Frames(count, kFrame); }
    // A fresh world and scene within one test (for tables of whole scenes).
    void Restart() {
        TearDown();
        SetUp();
    }

    static platform::SceneObject& Child(platform::SceneObject& parent, const std::string& name,
                                        const platform::Vector3& localPosition = platform::Vector3::zero) {
        platform::SceneObject& child = platform::SceneObject::Create(name);
        child.transform().SetParent(&parent.transform(), false);
        child.transform().localPosition(localPosition);
        return child;
    }

    // The miner at `position` facing +z, with a detector sphere of `reach` on a child object.
    Miner MakeMiner(const platform::Vector3& position = platform::Vector3::zero, float reach = 3.0f) {
        Miner miner;
        platform::SceneObject& object = platform::SceneObject::Create("Miner");
        object.SetActive(false);
        object.tag("Player");
        object.transform().position(position);
        miner.object = &object;
        miner.body = &object.AddComponent<platform::Rigidbody>();
        miner.body->useGravity(false);
        miner.body->freezeRotation(true);
        object.AddComponent<platform::SphereCollider>().radius(0.4f);

        platform::SceneObject& detector = Child(object, "Detector");
        auto& volume = detector.AddComponent<platform::SphereCollider>();
        volume.isTrigger(true);
        volume.radius(reach);
        miner.detector = &detector.AddComponent<RockDetector>();
        miner.homingPoint = &Child(object, "HomingPoint", platform::Vector3(0, 1, 0)).transform();
        miner.indicator = &Child(object, "Indicator");

        miner.controller = &object.AddComponent<PlayerController>();
        miner.controller->speed = 20;
        miner.controller->_rockDetector = platform::Ref<RockDetector>(miner.detector);
        miner.controller->_homingPoint = platform::Ref<platform::Transform>(miner.homingPoint);
        miner.controller->_movementIndicator = platform::Ref<platform::SceneObject>(miner.indicator);
        object.SetActive(true);
        return miner;
    }

    // An animator on the miner with the three parameters and the states "Idle" and "BigHit",
    // without transitions, so a test chooses the state.
    platform::Animator& GiveAnimator(Miner& miner) {
        platform::DataErrors errors;
        auto controller = platform::ReadAnimatorController(
            nlohmann::json::parse(R"({
              "parameters": [{"name": "Speed", "type": "Float"}, {"name": "Attack", "type": "Bool"},
                             {"name": "SuperAttack", "type": "Bool"}],
              "layers": [{"name": "Base Layer", "defaultState": "Idle",
                          "states": [{"name": "Idle"}, {"name": "BigHit"}]}]})"),
            "Miner", "test.controller.json", [](const std::string&) { return nullptr; }, errors);
        EXPECT_TRUE(errors.empty());
        auto& animator = miner.object->AddComponent<platform::Animator>();
        animator.runtimeAnimatorController(controller);
        miner.controller->AnimController = platform::Ref<platform::Animator>(&animator);
        return animator;
    }

    // A rock (tag "Rock", a static unit box) with a whole model and a shattered model holding one
    // chunk holder per part. Rocks start whole; their chunks wake at the first hit.
    RockMaster& MakeRock(const std::string& name, const platform::Vector3& position, int numToDestroy,
                         const std::vector<PartSpec>& parts) {
        platform::SceneObject& rock = platform::SceneObject::Create(name);
        rock.SetActive(false);
        rock.tag(RockMaster::TAG);
        rock.transform().position(position);
        rock.AddComponent<platform::BoxCollider>().size(platform::Vector3(1, 1, 1));
        platform::SceneObject& whole = Child(rock, "Whole");
        platform::SceneObject& shattered = Child(rock, "Shattered");
        auto& master = rock.AddComponent<RockMaster>();
        master.NumToDestroy = numToDestroy;
        master.CloseToPlayer = 3;
        master._modelWhole = platform::Ref<platform::SceneObject>(&whole);
        master._modelShattered = platform::Ref<platform::SceneObject>(&shattered);
        master.RockMinions.clear();
        for (std::size_t i = 0; i < parts.size(); ++i) {
            platform::SceneObject& group = Child(shattered, "Part" + std::to_string(i));
            auto& holder = group.AddComponent<ChunkHolder>();
            holder.ExplosionPower = 5;
            holder.ExplosionSize = 2;
            for (RockType kind : parts[i].chunks) {
                platform::SceneObject& chunk = Child(group, std::string("Chunk") + ::ToString(kind));
                chunk.AddComponent<platform::Rigidbody>().useGravity(false);
                chunk.AddComponent<platform::SphereCollider>().radius(0.1f);
                chunk.AddComponent<RockHoming>().rockType = kind;
            }
            RockMaster::RockParts part;
            part.DamageThreshold = parts[i].threshold;
            part.Rock = platform::Ref<ChunkHolder>(&holder);
            master.RockMinions.push_back(part);
        }
        rock.SetActive(true);
        return master;
    }

    // Upgrades with a known damage; kept asleep (its start-up belongs to the upgrades) and made
    // the instance by hand. The saved power decides the damage together with these factors.
    UpgradeBaseController& MakeUpgrades(float baseDamage, float incrementPerLevel, float boostModifier,
                                        float savedPower) {
        platform::SceneObject& object = platform::SceneObject::Create("Upgrades");
        object.SetActive(false);
        auto& upgrades = object.AddComponent<UpgradeBaseController>();
        upgrades._playerBaseDamage = baseDamage;
        upgrades._playerDamageIncrementPerLevel = incrementPerLevel;
        upgrades._boostModifier = boostModifier;
        UpgradeBaseController::instance = platform::Ref<UpgradeBaseController>(&upgrades);
        PlayerData::_pPower(savedPower);
        return upgrades;
    }

    CurrencyController& MakeCurrency(int tntCarried = 0) {
        platform::SceneObject& object = platform::SceneObject::Create("Currency");
        object.SetActive(false);
        auto& currency = object.AddComponent<CurrencyController>();
        currency._tntCarried = tntCarried;
        object.SetActive(true);
        return currency;
    }

    // The current level's forge burn point at `position`. The level objects stay asleep: only
    // the links that the miner reads are set.
    platform::Transform& MakeForge(const platform::Vector3& position) {
        platform::SceneObject& level = platform::SceneObject::Create("Level");
        level.SetActive(false);
        auto& levels = level.AddComponent<LevelController>();
        auto& behaviour = level.AddComponent<LevelBehaviour>();
        auto& base = level.AddComponent<PlayersBase>();
        platform::SceneObject& forge = platform::SceneObject::Create("Forge");
        forge.transform().position(position);
        base._forgeBurnPoint = platform::Ref<platform::Transform>(&forge.transform());
        behaviour._playersBase = platform::Ref<PlayersBase>(&base);
        LevelController::_pInstance(&levels);
        levels._pCurrentLevelBehaviour(&behaviour);
        return forge.transform();
    }

    // A spawner whose pool holds `count` charges (tag "Explosive", a trigger sphere, a body).
    PrefabPool& MakeTntPool(int count) {
        tntTemplate_ = platform::SceneObject::CreateDetached("Tnt");
        platform::SceneObject& prefab = *tntTemplate_;
        prefab.tag(RockMaster::EXPLOSIVE_TAG);
        auto& body = prefab.AddComponent<platform::Rigidbody>();
        body.useGravity(false);
        auto& sphere = prefab.AddComponent<platform::SphereCollider>();
        sphere.isTrigger(true);
        sphere.radius(0.3f);
        auto& charge = prefab.AddComponent<TntController>();
        charge._rigidbody = platform::Ref<platform::Rigidbody>(&body);
        charge._attackCollider = platform::Ref<platform::SphereCollider>(&sphere);

        platform::SceneObject& object = platform::SceneObject::Create("TntPool");
        object.SetActive(false);
        auto& pool = object.AddComponent<PrefabPool>();
        pool._prefabs = {{platform::Ref<platform::SceneObject>(&prefab), count}};
        pool._onInstantiateFailed = PrefabPool::EInstantiateFailedPolicy::FAIL;
        object.SetActive(true);
        pool.SafeInitialize();

        platform::SceneObject& spawnerObject = platform::SceneObject::Create("Spawner");
        spawnerObject.SetActive(false);
        auto& spawner = spawnerObject.AddComponent<TnTSpawner>();
        spawner._poolTNT = platform::Ref<PrefabPool>(&pool);
        spawnerObject.SetActive(true);
        TnTSpawner::instance = platform::Ref<TnTSpawner>(&spawner);
        return pool;
    }

    // The charges the pool has handed out.
    static std::vector<platform::SceneObject*> DrawnCharges(const PrefabPool& pool) {
        std::vector<platform::SceneObject*> drawn;
        for (const auto& instance : pool._instances)
            if (instance && pool.ManagesInstance(instance.get())) drawn.push_back(instance.get());
        return drawn;
    }

    TempFolder prefs_{"velm-prefs"};
    std::unique_ptr<platform::PhysicsWorld> physics_;
    platform::ScriptedInput input_;
    platform::InputSystem inputSystem_{input_};
    platform::AnimationSystem animation_;
    std::unique_ptr<platform::SceneObject> tntTemplate_;
};

}  // namespace velm::test
