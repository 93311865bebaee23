// The game scene as its data sets it up: what the game's components expect to find on their scene
// objects, the templates the pools copy, the animation and sound data, a few tuning targets measured
// with the real physics, and one walk through the first level.

#include <algorithm>
#include <array>
#include <cmath>
#include <initializer_list>
#include <memory>
#include <set>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "framework/analytics/AnalyticsFacade.h"
#include "framework/core/InitialisationProxy.h"
#include "framework/pools/PrefabPool.h"
#include "game/BlobShadow.h"
#include "game/CameraEffects.h"
#include "game/Currency.h"
#include "game/Effects.h"
#include "game/GameData.h"
#include "game/Hud.h"
#include "game/Levels.h"
#include "game/Player.h"
#include "game/PlayerData.h"
#include "game/Rocks.h"
#include "game/Upgrades.h"
#include "platform/animation/Animation.h"
#include "platform/animation/AnimationLibrary.h"
#include "platform/animation/Animator.h"
#include "platform/audio/AudioClip.h"
#include "platform/camera/Camera.h"
#include "platform/camera/SceneRenderSettings.h"
#include "platform/camera/VirtualCamera.h"
#include "platform/data/Instantiate.h"
#include "platform/data/Resources.h"
#include "platform/data/SceneFile.h"
#include "platform/input/InputSource.h"
#include "platform/mesh/Mesh.h"
#include "platform/mesh/MeshFilter.h"
#include "platform/mesh/MeshRenderer.h"
#include "platform/particles/ParticleSystem.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/PhysicsLayers.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/prefs/Preferences.h"
#include "platform/render/Light.h"
#include "platform/render/ShapeRenderer.h"
#include "platform/runtime/EngineSystems.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/Transform.h"
#include "platform/scene/World.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "tests/support/TempFolder.h"
#include "tests/support/WorldFixture.h"

namespace velm::test {
namespace {

using platform::Component;
using platform::SceneObject;
using platform::Vector3;

// Counts the swing's hit-frame event on the animated model, beside the game's own relay.
class SwingEventProbe : public Component {
    // Gives the probe a runtime type, so an animation event can find its method by name.
    VELM_OBJECT(SwingEventProbe, Component)

  public:
    int hits = 0;
    void attack() { ++hits; }
};

void SwingEventProbe::Reflect(platform::TypeBuilder<SwingEventProbe>& type) {
    // The name has to equal the function name in the swing clip's event, which the miner's test
    // checks to be "attack". Under another name the probe would count nothing.
    type.Method("attack", &SwingEventProbe::attack);
}
VELM_DEFINE_TYPE(SwingEventProbe, "Velm.Tests.Content.SwingEventProbe")

// Counts trigger entries of one named object's collider into the probe's object.
class EntryProbe : public Component {
    VELM_OBJECT(EntryProbe, Component)

  public:
    // Compared with the name of the object that carries the collider itself, not with the name of
    // a parent.
    std::string from;
    int entries = 0;
    void OnTriggerEnter(platform::Collider& other) override {
        if (other.sceneObject().name() == from) ++entries;
    }
};

// Empty because nothing is called by name here: the trigger callback is an ordinary override.
void EntryProbe::Reflect(platform::TypeBuilder<EntryProbe>&) {}
VELM_DEFINE_TYPE(EntryProbe, "Velm.Tests.Content.EntryProbe")

// Pushes its rigid body along +z each physics step the way the miner is pushed while dragging.
class PushProbe : public Component {
    VELM_OBJECT(PushProbe, Component)

  public:
    // No push until a test sets it.
    float force = 0;
    void OnFixedUpdate() override {
        // Runs in the physics step rather than per frame, so the push does not depend on the frame
        // rate. On an object without a body it does nothing.
        if (auto* body = sceneObject().GetComponent<platform::Rigidbody>())
            body->AddForce(Vector3(0, 0, force));
    }
};

void PushProbe::Reflect(platform::TypeBuilder<PushProbe>&) {}
VELM_DEFINE_TYPE(PushProbe, "Velm.Tests.Content.PushProbe")

// Every component of the game scene in wake order (depth-first pre-order). Services marked to
// survive scene loads have left it for the persistent scene.
std::vector<Component*> ComponentsInWakeOrder() {
    // Lists an object's components in their own order, then those of its children, root by root.
    // The result is empty when the Game scene is not loaded.
    std::vector<Component*> all;
    platform::Scene* scene = platform::World::Get().FindScene("Game");
    if (scene == nullptr) return all;
    for (const auto& root : scene->roots())
        root->VisitPreOrder([&](SceneObject& o) {
            for (const auto& c : o.components())
                all.push_back(c.get());
            // Returning true keeps the visit going down into the children.
            return true;
        });
    return all;
}

// The position of the first T in wake order; a smaller index wakes earlier. The cast also accepts
// classes derived from T.
template <class T>
std::size_t WakeIndexOf() {
    std::vector<Component*> all = ComponentsInWakeOrder();
    for (std::size_t i = 0; i < all.size(); ++i)
        if (dynamic_cast<T*>(all[i]) != nullptr) return i;
    // Records a failure without ending the test, then returns an index past the last component, so
    // the caller still has a number to compare.
    ADD_FAILURE() << "no " << T::StaticType().simpleName() << " in the scene";
    return all.size();
}

// Puts the parents' names in front one at a time, giving paths such as "HUD/Upgrade Panel/Upgrade
// Button", the form that At takes.
std::string PathOf(const SceneObject& object) {
    std::string path = object.name();
    for (const SceneObject* p = object.parent(); p != nullptr; p = p->parent())
        path = p->name() + "/" + path;
    return path;
}

// Walks up from the object itself, so an object counts as below itself. Checks that need two
// different objects have to compare them as well.
bool IsBelow(const SceneObject& object, const SceneObject& ancestor) {
    for (const SceneObject* p = &object; p != nullptr; p = p->parent())
        if (p == &ancestor) return true;
    return false;
}

// True when one or more of the object's own components has the method; children are not searched.
bool HasMethod(const SceneObject& object, const std::string& method) {
    for (const auto& c : object.components())
        if (c->GetType().FindMethod(method) != nullptr) return true;
    return false;
}

// Returns null for a missing animator, so callers can pass an unset field and get a failed check
// instead of a crash.
std::shared_ptr<const platform::AnimatorController> ControllerOf(const platform::Animator* animator) {
    if (animator == nullptr) return nullptr;
    return platform::AnimationLibrary::LoadController(animator->controller);
}

bool HasParameter(const platform::Animator* animator, const std::string& name,
                  platform::AnimatorControllerParameterType type) {
    auto controller = ControllerOf(animator);
    if (!controller) return false;
    // The lookup goes by the name's hash and gives a negative index when there is no such
    // parameter. The type is compared as well, since a Bool where a Float is expected would be no
    // use to the code that sets it.
    int index = controller->FindParameter(platform::Animator::StringToHash(name));
    return index >= 0 && controller->parameters[static_cast<std::size_t>(index)].type == type;
}

// Searches the first layer only, so the controller needs at least one layer. The result points
// into the controller and is valid for as long as the caller holds on to that controller.
const platform::AnimatorState* FindState(const platform::AnimatorController& controller,
                                         const std::string& name) {
    for (const auto& state : controller.layers.front().states)
        if (state.name == name) return &state;
    return nullptr;
}

// Loads the complete game scene afresh for each test, with silent audio, a scripted pointer and
// preferences in a temporary folder. Some tests only read the loaded fields, others run frames and
// steer the miner through WalkTo, Tap and RunUntil. At and One throw when the scene lacks what
// they are asked for, which ends the test with a message.
class GameSceneContentTest : public WorldFixture {
  protected:
    void SetUp() override {
        WorldFixture::SetUp();
        // A new file in a temporary folder, so a test starts as a new player and leaves the real
        // saved progress alone.
        ASSERT_TRUE(platform::Preferences::Open(prefsFolder_ / "preferences.sqlite"));
        // As the game does: the facilities first (the physics world names the "Floor" and
        // "NoCollision" layers the scene uses), then the scene.
        systems_ = std::make_unique<platform::EngineSystems>(input_, platform::AudioOutput::Silent);
        platform::SceneLoadResult loaded = platform::SceneFile::Load("Game");
        ASSERT_TRUE(loaded.ok()) << loaded.FirstError();
    }
    void TearDown() override {
        // The order matters: the world goes first, while the systems its components use still
        // exist, and the preferences close last, after everything that could still write to them.
        WorldFixture::TearDown();
        systems_.reset();
        platform::Preferences::Close();
    }

    // The object at a path of names from a root, active or not.
    SceneObject& At(const std::string& path) {
        // The first name picks a root and the rest is looked up below it. For "HUD/Level Complete"
        // these are "HUD" and "Level Complete"; a path without a slash means the root itself.
        std::string first = path.substr(0, path.find('/'));
        std::string rest = path.find('/') == std::string::npos ? "" : path.substr(path.find('/') + 1);
        // Searches all loaded scenes, because services that survive scene loads have moved out of
        // the game scene.
        for (platform::Scene* scene : world().loadedScenes())
            for (const auto& root : scene->roots()) {
                if (root->name() != first) continue;
                if (rest.empty()) return *root;
                // When this root lacks the rest of the path the search goes on, as another root
                // may have the same name.
                if (platform::Transform* t = root->transform().Find(rest)) return t->sceneObject();
            }
        // Throws because a function that returns a reference cannot use the ASSERT macros, which
        // need a void return.
        throw std::runtime_error("no object at " + path);
    }
    template <class T>
    T& One() {
        // The true counts inactive objects too, so a second copy hidden in the scene is reported
        // just like a missing one.
        std::vector<T*> found = world().FindObjectsOfType<T>(true);
        if (found.size() != 1)
            throw std::runtime_error("expected one " + T::StaticType().simpleName() + ", found " +
                                     std::to_string(found.size()));
        return *found.front();
    }

    // Drags from mid-screen towards `goal` until the miner is within `within` of it (ground plane),
    // then lets go; false when it does not get there in `seconds`.
    bool WalkTo(const Vector3& goal, float within, float seconds = 30) {
        PlayerController* miner = PlayerController::_pInstance();
        const platform::Vector2 press(540, 700);
        input_.Press(press);
        // The press gets a frame of its own before the finger moves, since the drag is measured
        // from where it began.
        Frames(1);
        bool arrived = false;
        // Sixty frames make a second, so the default of 30 seconds allows 1800 frames.
        for (int frame = 0; frame < static_cast<int>(seconds * 60) && !arrived; ++frame) {
            Vector3 way = goal - miner->transform().position();
            // Height is left out. Otherwise a goal above or below the miner's origin could stay
            // out of range for good.
            way.y = 0;
            arrived = way.magnitude() < within;
            Vector3 heading = way.normalized();
            // Ground x and z become screen x and y directly, which holds because the game's camera
            // looks along +z. A goal straight ahead puts the finger at (540, 900), 200 pixels
            // above the press. The heading is worked out again in each frame, so the miner is
            // steered back after bumping into something.
            input_.MoveTo(press + platform::Vector2(heading.x, heading.z) * 200.0f);
            Frames(1);
        }
        // Let go whether it arrived or not, so the next walk or tap begins with the finger up.
        input_.Release();
        Frames(1);
        return arrived;
    }
    // Presses and releases the pointer over a UI element.
    void Tap(const SceneObject& element) {
        platform::Rect area = platform::RectTransform::ScreenRectOf(element);
        input_.Tap(area.center());
        // Gives the press and the release time to be handled, as a button acts on the release.
        Frames(2);
    }
    // Runs frames until `done` holds; false when `seconds` pass first.
    template <class F>
    bool RunUntil(F&& done, float seconds) {
        for (int frame = 0; frame < static_cast<int>(seconds * 60); ++frame) {
            if (done()) return true;
            Frames(1);
        }
        // Looks once more after the last frame, so a condition met just in time still counts.
        return done();
    }
    // Ore that will still turn into money: chunks flung out or homing, carried ore, and icons
    // flying to the forge (the pools keep the idle ones inactive).
    static int OreOnItsWay() {
        int count = CarriedOre();
        // Finds active objects only. Stone is left out because it is never collected, and idle
        // chunks because they still sit in unbroken rocks.
        for (const RockHoming* chunk : platform::World::Get().FindObjectsOfType<RockHoming>())
            if (chunk->rockType != RockType::Stone && chunk->_state != RockHoming::State::Idle) ++count;
        count +=
            static_cast<int>(platform::World::Get().FindObjectsOfType<OreToBurnUIElementController>().size());
        return count;
    }
    static int CarriedOre() {
        int count = 0;
        // Starts at 1 to skip Stone, which is kind 0 and never carried.
        for (int k = 1; k < GameData::NUM_ROCK_TYPES; ++k)
            count += CurrencyController::instance->GetNumCarriedRocks(static_cast<RockType>(k));
        return count;
    }

    TempFolder prefsFolder_{"velm-content"};
    // Declared before the systems that are built on it, so it also outlives them.
    platform::ScriptedInput input_;
    std::unique_ptr<platform::EngineSystems> systems_;
};

TEST_F(GameSceneContentTest, RunsTwoSecondsWithoutAnError) {
    Frames(120);
    // Compared with an empty list rather than by size, so a failure prints the messages
    // themselves.
    EXPECT_EQ(log_.Errors(), std::vector<std::string>{});
    EXPECT_EQ(log_.Warnings(), std::vector<std::string>{});
}

TEST_F(GameSceneContentTest, TheHudAndTheUpgradesWakeBeforeTheCurrencyAndTheCameraAfterTheMainCamera) {
    // The render settings come before the camera's fog adjustment, which would be overwritten.
    EXPECT_LT(WakeIndexOf<platform::SceneRenderSettings>(), WakeIndexOf<CameraController>());
    // Wake order follows the hierarchy, so moving an object up or down in the scene data can break
    // these checks without any change to the code.
    EXPECT_LT(WakeIndexOf<UIController>(), WakeIndexOf<CurrencyController>());
    EXPECT_LT(WakeIndexOf<UpgradeBaseController>(), WakeIndexOf<CurrencyController>());
    EXPECT_LT(WakeIndexOf<RewardController>(), WakeIndexOf<UpgradeBaseController>());
    EXPECT_LT(WakeIndexOf<platform::Camera>(), WakeIndexOf<CameraController>());
}

TEST_F(GameSceneContentTest, TheFrameworkServicesAreConfigured) {
    auto& proxy = One<InitialisationProxy>();
    // The proxy has to point at the scene's one analytics facade, not merely at something.
    EXPECT_EQ(proxy._targetScript.get(), &One<VelmEngine::Analytics::AnalyticsFacade>());
    EXPECT_EQ(One<SetScreenSleepTimeout>()._sleepTimeout, SetScreenSleepTimeout::ESleepTimeout::NEVER_SLEEP);
    auto& settings = One<platform::SceneRenderSettings>();
    EXPECT_TRUE(settings.fog);
    // One throws unless there is exactly one, so this checks the count.
    EXPECT_NO_THROW(One<ProjectAnalyticsFacade>());
    EXPECT_NE(world().FindObjectOfType<platform::Light>(true), nullptr);
}

TEST_F(GameSceneContentTest, TheLevelsLieAlongZEachWithABaseRocksAndSections) {
    auto& controller = One<LevelController>();
    // Found in hierarchy order, which the checks below take as the order of play.
    std::vector<LevelBehaviour*> levels =
        controller.sceneObject().GetComponentsInChildren<LevelBehaviour>(true);
    ASSERT_GE(levels.size(), 5u);
    // Starting from 0 makes the first level begin at z 0. After that it carries the end of the
    // level before.
    float previousEnd = 0;
    float previousHardest = 0;
    for (std::size_t i = 0; i < levels.size(); ++i) {
        const LevelBehaviour& level = *levels[i];
        SCOPED_TRACE(PathOf(level.sceneObject()));
        // Ends the test when an anchor is missing, because the lines below read its position.
        ASSERT_NE(level._pStartAnchor(), nullptr);
        ASSERT_NE(level._pEndAnchor(), nullptr);
        // Each level starts where the one before it ends, so the ground continues.
        EXPECT_NEAR(level._pStartAnchor()->position().z, previousEnd, 1e-3);
        float start = level._pStartAnchor()->position().z;
        float end = level._pEndAnchor()->position().z;
        // The length, together with the walking speed, decides how long a level takes to cross;
        // another test measures that time.
        EXPECT_GE(end - start, 60.0f);
        EXPECT_LE(end - start, 100.0f);
        previousEnd = end;

        const PlayersBase* base = level._pPlayersBase();
        ASSERT_NE(base, nullptr);
        EXPECT_TRUE(IsBelow(base->sceneObject(), level.sceneObject()));
        ASSERT_NE(base->_pForgeBurnPoint(), nullptr);
        ASSERT_NE(base->_pUpgradeArea(), nullptr);
        // The base sits at the start; its z is where the level before it completes.
        EXPECT_LT(base->transform().position().z - start, 15.0f);
        std::vector<PlayerBaseElementAnimator*> parts =
            base->sceneObject().GetComponentsInChildren<PlayerBaseElementAnimator>(true);
        EXPECT_GE(parts.size(), 3u);
        EXPECT_LE(parts.size(), 6u);
        // A set drops duplicates, so it is as large as the list of parts only when no two delays
        // are equal.
        std::set<float> delays;
        int withParticles = 0;
        for (const PlayerBaseElementAnimator* part : parts) {
            delays.insert(part->_delay);
            if (part->_particles) ++withParticles;
        }
        EXPECT_EQ(delays.size(), parts.size()) << "the parts land one after another";
        EXPECT_GE(withParticles, 1);

        std::vector<RockMaster*> rocks = level.sceneObject().GetComponentsInChildren<RockMaster>(true);
        EXPECT_GE(rocks.size(), 10u);
        EXPECT_LE(rocks.size(), 30u);
        float hardest = 0;
        for (const RockMaster* rock : rocks) {
            SCOPED_TRACE(PathOf(rock->sceneObject()));
            Vector3 at = rock->transform().position();
            EXPECT_LT(std::fabs(at.x), 7.0f) << "inside the walls";
            // Keeps the first 5 units past the base and the last 3 before the level's end free of
            // rocks.
            EXPECT_GT(at.z, base->transform().position().z + 5);
            EXPECT_LT(at.z, end - 3);
            for (const RockMaster::RockParts& part : rock->RockMinions)
                hardest = std::max(hardest, static_cast<float>(part.DamageThreshold));
        }
        // Rocks get harder along the levels.
        EXPECT_GE(hardest, previousHardest);
        // The hardest single part stands for the level. Equal values pass, so two neighbouring
        // levels may be equally hard.
        previousHardest = hardest;

        std::vector<SectionCompletedTrigger*> sections =
            level.sceneObject().GetComponentsInChildren<SectionCompletedTrigger>(true);
        EXPECT_GE(sections.size(), 2u);
        EXPECT_LE(sections.size(), 5u);
        for (std::size_t s = 0; s < sections.size(); ++s) {
            // The section numbers have to run 0, 1, 2 in hierarchy order, without gaps or repeats.
            EXPECT_EQ(static_cast<std::size_t>(sections[s]->_section), s);
            auto* box = sections[s]->sceneObject().GetComponent<platform::BoxCollider>();
            ASSERT_NE(box, nullptr);
            // A trigger lets the miner walk through; a solid box would block the path.
            EXPECT_TRUE(box->isTrigger());
            EXPECT_GE(box->size().x, 16.0f) << "across the whole path";
            float z = sections[s]->transform().position().z;
            // Strictly between the level's two ends, so a section cannot be completed from a
            // neighbouring level.
            EXPECT_GT(z, start);
            EXPECT_LT(z, end);
        }
    }
    // After the loop this holds the last level's hardest part, which therefore has to lie between
    // 1000 and 5000.
    EXPECT_LE(previousHardest, 5000.0f);
    EXPECT_GE(previousHardest, 1000.0f) << "the last rocks take a thousand damage or more";
}

TEST_F(GameSceneContentTest, EveryRockBreaksIntoChunkHoldersOfItsShatteredModel) {
    // Covers inactive rocks too, so the levels further on are checked as well.
    std::vector<RockMaster*> rocks = world().FindObjectsOfType<RockMaster>(true);
    ASSERT_FALSE(rocks.empty());
    for (const RockMaster* rock : rocks) {
        SCOPED_TRACE(PathOf(rock->sceneObject()));
        EXPECT_EQ(rock->sceneObject().tag(), "Rock");
        auto* collider = rock->sceneObject().GetComponent<platform::Collider>();
        ASSERT_NE(collider, nullptr);
        EXPECT_FALSE(collider->isTrigger());
        ASSERT_TRUE(rock->_modelShattered);
        ASSERT_TRUE(rock->_modelWhole);
        ASSERT_FALSE(rock->RockMinions.empty());
        EXPECT_GE(rock->NumToDestroy, 1);
        // Asking for more broken parts than the rock has would leave it impossible to destroy.
        EXPECT_LE(rock->NumToDestroy, static_cast<int>(rock->RockMinions.size()));
        bool someOre = false;
        for (const RockMaster::RockParts& part : rock->RockMinions) {
            ASSERT_TRUE(part.Rock);
            // A part with a threshold of 0 would need no damage at all.
            EXPECT_GT(part.DamageThreshold, 0);
            // The holders have to belong to the shattered model, which takes the place of the
            // whole one when the rock breaks.
            EXPECT_TRUE(IsBelow(part.Rock->sceneObject(), *rock->_modelShattered));
            std::vector<RockHoming*> chunks =
                part.Rock->sceneObject().GetComponentsInChildren<RockHoming>(true);
            EXPECT_FALSE(chunks.empty());
            for (const RockHoming* chunk : chunks) {
                someOre = someOre || chunk->rockType != RockType::Stone;
                // A released chunk is thrown by physics, which takes a body, and lands on the
                // floor, which takes a collider.
                EXPECT_NE(chunk->sceneObject().GetComponent<platform::Rigidbody>(), nullptr);
                EXPECT_NE(chunk->sceneObject().GetComponent<platform::Collider>(), nullptr);
            }
        }
        // Gathered over all parts: single parts may be plain stone, but a rock without ore would
        // give the player nothing.
        EXPECT_TRUE(someOre);
    }
}

// What a rock draws: a boulder mesh (one of several, picked per rock) whose crystals show the ores
// of its chunks, each chunk a mesh with a crystal of its own ore, and shadows under both. Ore
// colours are the ore icons' tints.
TEST_F(GameSceneContentTest, EveryRockIsABoulderMeshWithCrystalsOfItsOresAndCastsAShadow) {
    const GameData* data = GameData::_pInstance();
    ASSERT_NE(data, nullptr);
    // The icon's tint is the single source of an ore's colour, so changing the tint means changing
    // the crystal materials with it.
    auto oreColour = [&](RockType type) { return data->GetRockData(type)._sprite.color; };
    // Gives an empty list when there is no renderer, so the size check that follows fails instead
    // of a null pointer being read.
    auto materials = [](const SceneObject& model) {
        const auto* renderer = model.GetComponent<platform::MeshRenderer>();
        return renderer != nullptr ? renderer->sharedMaterials() : std::vector<platform::Material>{};
    };
    auto meshOf = [](const SceneObject& model) -> platform::Mesh* {
        const auto* filter = model.GetComponent<platform::MeshFilter>();
        return filter != nullptr ? filter->sharedMesh() : nullptr;
    };
    // Turns a colour into an array, which has the ordering a std::set needs.
    auto key = [](const platform::Color& c) { return std::array<float, 4>{c.r, c.g, c.b, c.a}; };
    std::set<std::string> boulders;
    for (const RockMaster* rock : world().FindObjectsOfType<RockMaster>(true)) {
        SCOPED_TRACE(PathOf(rock->sceneObject()));
        ASSERT_TRUE(rock->_modelWhole);
        const SceneObject& whole = *rock->_modelWhole;
        const platform::Mesh* boulder = meshOf(whole);
        ASSERT_NE(boulder, nullptr);
        EXPECT_EQ(boulder->subMeshCount(), 3);  // stone, then the crystals of two ores
        // Collects mesh names over all rocks; the check at the end wants at least three different
        // ones.
        boulders.insert(boulder->name());
        const std::vector<platform::Material> wholeMaterials = materials(whole);
        ASSERT_EQ(wholeMaterials.size(), 3u);
        std::set<std::array<float, 4>> rockOres, chunkOres;
        // Slot 0 is the stone, so the crystals start at 1. A rock with one kind of ore may use the
        // same colour in both slots, and the set then holds a single entry.
        for (std::size_t i = 1; i < 3; ++i)
            rockOres.insert(key(wholeMaterials[i].color));
        for (const RockHoming* chunk : rock->sceneObject().GetComponentsInChildren<RockHoming>(true)) {
            // The mesh sits on a child named "Model", not on the chunk that carries the body.
            const platform::Transform* placed = chunk->sceneObject().transform().Find("Model");
            ASSERT_NE(placed, nullptr) << chunk->sceneObject().name();
            const SceneObject* model = &placed->sceneObject();
            ASSERT_NE(meshOf(*model), nullptr);
            EXPECT_EQ(meshOf(*model)->subMeshCount(), 2);
            const std::vector<platform::Material> chunkMaterials = materials(*model);
            ASSERT_EQ(chunkMaterials.size(), 2u);
            if (chunk->rockType == RockType::Stone) {
                // A stone chunk has two submeshes like the others but the same material on both,
                // so its second one does not stand out.
                EXPECT_EQ(chunkMaterials[1], chunkMaterials[0]);  // no crystal on stone
            } else {
                EXPECT_EQ(chunkMaterials[1].color, oreColour(chunk->rockType)) << ToString(chunk->rockType);
                chunkOres.insert(key(oreColour(chunk->rockType)));
            }
            EXPECT_NE(chunk->sceneObject().GetComponent<BlobShadow>(), nullptr);
        }
        // Equal in both directions: no crystal promises an ore the rock lacks, and no ore inside
        // goes unshown. With two crystal slots, a rock can therefore hold at most two kinds of
        // ore.
        EXPECT_EQ(rockOres, chunkOres);
        const auto* shadow = rock->sceneObject().GetComponent<BlobShadow>();
        ASSERT_NE(shadow, nullptr);
        ASSERT_TRUE(shadow->_shadow);
        // A shadow object without a shape to draw would be set and still invisible.
        EXPECT_FALSE(shadow->_shadow->GetComponentsInChildren<platform::ShapeRenderer>(true).empty());
    }
    EXPECT_GE(boulders.size(), 3u) << "the rocks should not all look the same";
}

TEST_F(GameSceneContentTest, AnExplosionAtAChunksPivotThrowsItOutwardsAndUp) {
    SceneObject* rockTemplate = platform::Resources::LoadTemplate("Rock_Silver");
    ASSERT_NE(rockTemplate, nullptr);
    // The power and size of the blast come from a real rock's holder, so retuning the rock
    // template changes what is measured here.
    auto* holder = rockTemplate->GetComponentInChildren<ChunkHolder>(true);
    ASSERT_NE(holder, nullptr);
    SceneObject* chunkTemplate = platform::Resources::LoadTemplate("Chunk_Gold");
    ASSERT_NE(chunkTemplate, nullptr);
    // The blast sits exactly on the chunk's pivot, so its direction has to come from how the chunk
    // is built around that point. The second heading shows that the direction turns with the
    // chunk.
    for (float heading : {0.0f, 135.0f}) {
        SCOPED_TRACE(heading);
        SceneObject& chunk = platform::Instantiate(*chunkTemplate, Vector3(0, 3, 40),
                                                   platform::Quaternion::Euler(0, heading, 0), nullptr);
        auto* body = chunk.GetComponent<platform::Rigidbody>();
        auto* collider = chunk.GetComponent<platform::Collider>();
        ASSERT_NE(body, nullptr);
        ASSERT_NE(collider, nullptr);
        // As a chunk is released: a physical body, its collider on, pushed from its own position.
        if (auto* homing = chunk.GetComponent<RockHoming>()) homing->enabled(false);
        // A kinematic body ignores forces, so this has to come before the explosion.
        body->isKinematic(false);
        collider->enabled(true);
        body->AddExplosionForce(holder->ExplosionPower, chunk.transform().position(), holder->ExplosionSize);
        // One short step applies the force, and the velocity is read before gravity or the floor
        // can change it much.
        Frames(1, 0.02);
        Vector3 outwards = platform::Quaternion::Euler(0, heading, 0) * Vector3(0, 0, 1);
        Vector3 v = body->velocity();
        // The upward part is checked separately, so it is taken out before the heading is
        // compared.
        Vector3 flat(v.x, 0, v.z);
        // A dot product of unit vectors above 0.95 means within about 18 degrees of straight
        // outwards.
        EXPECT_GT(Vector3::Dot(flat.normalized(), outwards), 0.95f);
        EXPECT_GT(v.y, 0.5f);
        // Fast enough to look like a burst, slow enough that the chunk stays near the miner.
        EXPECT_GT(v.magnitude(), 3.0f);
        EXPECT_LT(v.magnitude(), 12.0f);
        // Removed at once, so the chunk of the next heading does not start inside this one.
        platform::DestroyImmediate(chunk);
    }
}

TEST_F(GameSceneContentTest, TheMinerHasItsBodyDetectorHomingPointAndAnimatedModel) {
    auto& player = One<PlayerController>();
    SceneObject& miner = player.sceneObject();
    EXPECT_EQ(miner.tag(), "Player");
    auto* body = miner.GetComponent<platform::Rigidbody>();
    ASSERT_NE(body, nullptr);
    // Frozen x and z keep the capsule upright when it bumps into rocks, while y stays free so that
    // the miner can turn.
    EXPECT_TRUE(platform::HasConstraint(
        body->constraints(),
        platform::RigidbodyConstraints::FreezeRotationX | platform::RigidbodyConstraints::FreezeRotationZ));
    EXPECT_FALSE(
        platform::HasConstraint(body->constraints(), platform::RigidbodyConstraints::FreezeRotationY));
    // Without drag a steady push would make the miner faster and faster instead of settling at a
    // walking speed.
    EXPECT_GT(body->drag(), 0.0f);
    EXPECT_NE(miner.GetComponent<platform::CapsuleCollider>(), nullptr);
    EXPECT_GT(player.speed, 0.0f);
    EXPECT_GT(player._turnSpeed, 0.0f);
    ASSERT_NE(player._pHomingPoint(), nullptr);
    // Chunks fly to this point, so it has to move along with the miner.
    EXPECT_TRUE(IsBelow(player._pHomingPoint()->sceneObject(), miner));
    ASSERT_TRUE(player._movementIndicator);
    ASSERT_TRUE(player._rockDetector);
    auto* detector = player._rockDetector->sceneObject().GetComponent<platform::SphereCollider>();
    ASSERT_NE(detector, nullptr);
    // A solid detector would push rocks away before the miner reached them.
    EXPECT_TRUE(detector->isTrigger());
    // The detector's contacts must not reach the pickaxe's handler and the other way round.
    EXPECT_NE(&player._rockDetector->sceneObject(), &miner);

    ASSERT_TRUE(player.AnimController);
    SceneObject& model = player.AnimController->sceneObject();
    EXPECT_TRUE(IsBelow(model, miner));
    // The relay has to sit on the animator's own object, because that is where the clip's events
    // are delivered.
    EXPECT_NE(model.GetComponent<InformPlayerOfAttack>(), nullptr);
    using Type = platform::AnimatorControllerParameterType;
    // The code sets these parameters by name, so a renamed or retyped one would leave the
    // animation standing still.
    EXPECT_TRUE(HasParameter(player.AnimController.get(), "Speed", Type::Float));
    EXPECT_TRUE(HasParameter(player.AnimController.get(), "Attack", Type::Bool));
    EXPECT_TRUE(HasParameter(player.AnimController.get(), "SuperAttack", Type::Bool));
    auto controller = ControllerOf(player.AnimController.get());
    ASSERT_TRUE(controller);
    for (const char* state : {"Idle", "Run", "Swing", "BigHit"})
        EXPECT_NE(FindState(*controller, state), nullptr) << state;
    const platform::AnimatorState* swing = FindState(*controller, "Swing");
    ASSERT_NE(swing, nullptr);
    ASSERT_TRUE(swing->clip);
    // Looping keeps the miner swinging for as long as Attack is set.
    EXPECT_TRUE(swing->loop);
    // Exactly one event, so that a swing lands one hit. The name is the one the relay and the
    // SwingEventProbe answer to.
    ASSERT_EQ(swing->clip->events.size(), 1u);
    EXPECT_EQ(swing->clip->events[0].functionName, "attack");

    auto* pickaxe = world().FindObjectOfType<Pickaxecollider>(true);
    ASSERT_NE(pickaxe, nullptr);
    EXPECT_TRUE(IsBelow(pickaxe->sceneObject(), model)) << "the swing moves the pickaxe";
    auto* blade = pickaxe->sceneObject().GetComponent<platform::Collider>();
    ASSERT_NE(blade, nullptr);
    // As a trigger the blade reports the rocks it passes through instead of shoving them.
    EXPECT_TRUE(blade->isTrigger());
}

TEST_F(GameSceneContentTest, TheSwingsHitFrameReachesTheModelsRelay) {
    auto& player = One<PlayerController>();
    player.enabled(false);  // the parameters are set here, not from input
    SceneObject& model = player.AnimController->sceneObject();
    // Placed on the same object as the relay, so an event that reaches the probe reaches the
    // relay's object as well.
    auto& probe = model.AddComponent<SwingEventProbe>();
    player.AnimController->SetBool("Attack", true);
    Frames(120);
    // Makes sure the hits counted come from the Swing state and not from another clip.
    EXPECT_TRUE(player.AnimController->GetCurrentAnimatorStateInfo(0).IsName("Swing"));
    // 0.8 s per swing: two seconds bring two or three hit frames.
    EXPECT_GE(probe.hits, 2);
    EXPECT_LE(probe.hits, 3);
}

TEST_F(GameSceneContentTest, TheBigHitSwingsThePickaxeThroughARockInFront) {
    auto& player = One<PlayerController>();
    // Switched off so that the controller cannot reset SuperAttack while the test holds it on.
    player.enabled(false);
    SceneObject& miner = player.sceneObject();
    SceneObject* rockTemplate = platform::Resources::LoadTemplate("Rock_Gold");
    ASSERT_NE(rockTemplate, nullptr);
    // Where the miner's capsule stops against a rock: their radii apart, plus a little.
    Vector3 front = miner.transform().position() + Vector3(0, 0, 1.4f);
    SceneObject& rock = platform::Instantiate(*rockTemplate, front, platform::Quaternion::identity, nullptr);
    // The probe sits on the rock and counts how often the pickaxe's collider enters it, which
    // shows the real sweep of the animated blade.
    auto& probe = rock.AddComponent<EntryProbe>();
    probe.from = "Pickaxe";
    player.AnimController->SetBool("SuperAttack", true);
    Frames(90);  // 1.5 s: three swings of 0.5 s
    EXPECT_TRUE(player.AnimController->GetCurrentAnimatorStateInfo(0).IsName("BigHit"));
    // Three swings are played but two entries are enough, because changing into the state takes up
    // part of the time.
    EXPECT_GE(probe.entries, 2) << "the pickaxe leaves the rock and enters it again each swing";
}

TEST_F(GameSceneContentTest, TheMinerCrossesEachLevelInFifteenToTwentyFiveSecondsOfWalking) {
    auto& player = One<PlayerController>();
    // With the controller off, the probe's push is the only one acting on the miner.
    player.enabled(false);
    auto& push = player.sceneObject().AddComponent<PushProbe>();
    // The controller's own `speed` is used as a force here, so the result is the pace of a real
    // drag.
    push.force = player.speed;
    // Three seconds, in which the push and the drag balance and the speed levels off.
    Frames(180);
    float walkingSpeed = player.sceneObject().GetComponent<platform::Rigidbody>()->velocity().magnitude();
    ASSERT_GT(walkingSpeed, 0.0f);
    for (const LevelBehaviour* level : world().FindObjectsOfType<LevelBehaviour>(true)) {
        float length = level->_pEndAnchor()->position().z - level->_pStartAnchor()->position().z;
        SCOPED_TRACE(PathOf(level->sceneObject()));
        // At 4 units a second, the 60 to 100 units that a level may measure give exactly these 15
        // to 25 seconds. A change to the miner's force, mass or drag shifts all levels at once.
        EXPECT_GE(length / walkingSpeed, 15.0f);
        EXPECT_LE(length / walkingSpeed, 25.0f);
    }
}

TEST_F(GameSceneContentTest, TheUpgradesShowOnePickaxeModelPerRewardWithTheBoostPickaxeFirst) {
    auto& upgrades = One<UpgradeBaseController>();
    // A product is zero when either factor is, so one check covers both: an upgrade has to add
    // damage, and the next line makes sure that it costs something.
    EXPECT_GT(upgrades._playerBaseDamage * upgrades._playerDamageIncrementPerLevel, 0.0f);
    EXPECT_GT(upgrades._baseCost * upgrades._costIncrementPerLevel, 0.0f);
    EXPECT_GT(upgrades._boostTimer, 0.0f);
    EXPECT_GT(upgrades._boostModifier, 0.0f);
    // A power level of 1 is where a new player starts; buying the first upgrade makes it 2.
    EXPECT_FLOAT_EQ(upgrades._defaultPowerLevel, 1.0f);
    const auto& picks = upgrades._picks;
    ASSERT_GE(picks.size(), 4u);
    EXPECT_GE(picks[0]._powerLevelTriggerPoint, 1000.0f) << "the boost pickaxe is never earned";
    // Entry 1 triggers at 0, so the player holds this pickaxe from the start.
    EXPECT_FLOAT_EQ(picks[1]._powerLevelTriggerPoint, 0.0f);
    auto* pickaxe = world().FindObjectOfType<Pickaxecollider>(true);
    ASSERT_NE(pickaxe, nullptr);
    std::set<const SceneObject*> models;
    for (std::size_t i = 0; i < picks.size(); ++i) {
        SCOPED_TRACE(i);
        ASSERT_TRUE(picks[i]._pickyPick);
        models.insert(picks[i]._pickyPick.get());
        // The models hang under the pickaxe's object, so they swing with it whichever one is
        // shown.
        EXPECT_TRUE(IsBelow(*picks[i]._pickyPick, pickaxe->sceneObject()));
        // Starts at 2 because entry 0 is the boost pickaxe with its out-of-reach value. Triggers
        // of 1000, 0, 5, 10 pass; 1000, 0, 5, 5 would not, as two rewards would fall due together.
        if (i >= 2) {
            EXPECT_GT(picks[i]._powerLevelTriggerPoint, picks[i - 1]._powerLevelTriggerPoint);
        }
    }
    // Fails when two entries share a model, since the set keeps one of them.
    EXPECT_EQ(models.size(), picks.size());
    // Reward i shows picture i.
    auto& rewards = One<RewardController>();
    // Pictures and pickaxes are matched by index, so the two lists must be equally long.
    ASSERT_EQ(rewards.Rewards.size(), picks.size());
    for (const auto& picture : rewards.Rewards)
        EXPECT_TRUE(picture);
    EXPECT_TRUE(
        HasParameter(rewards._myAnim.get(), "Visible", platform::AnimatorControllerParameterType::Bool));
    EXPECT_NE(rewards.sceneObject().GetComponent<RewardScreen>(), nullptr);
}

TEST_F(GameSceneContentTest, TheGameDataHoldsEveryOreKindWithAValueAndEveryCollectedOneAnIcon) {
    GameData* data = GameData::_pInstance();
    ASSERT_NE(data, nullptr);
    ASSERT_EQ(data->_rockDatas.size(), static_cast<std::size_t>(GameData::NUM_ROCK_TYPES));
    // Below the value of Stone, which is 0, so the first comparison passes as well.
    int previous = -1;
    for (int k = 0; k < GameData::NUM_ROCK_TYPES; ++k) {
        auto type = static_cast<RockType>(k);
        SCOPED_TRACE(ToString(type));
        // Asserted before the entry is read, so a missing kind ends the test here.
        ASSERT_TRUE(data->HasRockData(type));
        const GameData::RockData& entry = data->GetRockData(type);
        if (type == RockType::Stone) {
            // Never collected, so it needs neither an icon nor a pool of flying icons.
            EXPECT_TRUE(entry._sprite.IsNone());
            EXPECT_EQ(entry._value, 0);
        } else {
            EXPECT_FALSE(entry._sprite.IsNone());
        }
        EXPECT_GT(entry._value, previous) << "richer ore is worth more";
        // Carried over to the next kind, so values have to rise strictly in the order of the enum.
        previous = entry._value;
    }
}

TEST_F(GameSceneContentTest, EveryPoolCopiesTemplatesThatCarryWhatTheirUsersCallOn) {
    std::vector<PrefabPool*> pools = world().FindObjectsOfType<PrefabPool>(true);
    ASSERT_FALSE(pools.empty());
    for (const PrefabPool* pool : pools) {
        SCOPED_TRACE(PathOf(pool->sceneObject()));
        // Stops at an empty pool, because the checks further down use the first template as the
        // pool's typical object.
        ASSERT_FALSE(pool->_prefabs.empty());
        for (const auto& info : pool->_prefabs) {
            EXPECT_TRUE(info._prefab);
            EXPECT_GT(info._count, 0);
        }
    }
    // The pool's first template, or null for an unset or empty pool, so that the ASSERT after each
    // call reports the gap.
    auto templateOf = [](const PrefabPool* pool) -> SceneObject* {
        return pool != nullptr && !pool->_prefabs.empty() ? pool->_prefabs.front()._prefab.get() : nullptr;
    };

    auto& spawner = One<TnTSpawner>();
    EXPECT_GT(spawner._delayBetweenTnt, 0.0f);
    SceneObject* charge = templateOf(spawner._poolTNT.get());
    ASSERT_NE(charge, nullptr);
    // Other code tells objects apart by tag, so the template has to carry it and not just the
    // instances.
    EXPECT_EQ(charge->tag(), "Explosive");
    auto* tnt = charge->GetComponent<TntController>();
    ASSERT_NE(tnt, nullptr);
    ASSERT_TRUE(tnt->_attackCollider);
    // The attack collider marks the blast's reach. It must not be solid, or the charge would rest
    // on it instead of on its body.
    EXPECT_TRUE(tnt->_attackCollider->isTrigger());
    ASSERT_TRUE(tnt->_rigidbody);
    // Looks over all colliders on the charge and wants at least one that is not a trigger.
    bool solid = false;
    for (auto* c : charge->GetComponents<platform::Collider>())
        solid = solid || !c->isTrigger();
    EXPECT_TRUE(solid) << "the charge must land on the floor";
    SceneObject* tntPickup = templateOf(spawner._poolTNTPickup.get());
    SceneObject* boostPickup = templateOf(spawner._poolBoostPickup.get());
    ASSERT_NE(tntPickup, nullptr);
    ASSERT_NE(boostPickup, nullptr);
    // Both pickups use the same component and differ in two flags, which have to be opposite: a
    // pickup is either TNT or a boost.
    for (auto [pickup, isTnt] : {std::pair{tntPickup, true}, std::pair{boostPickup, false}}) {
        auto* homing = pickup->GetComponent<TntHoming>();
        ASSERT_NE(homing, nullptr);
        EXPECT_EQ(homing->isTnt, isTnt);
        EXPECT_EQ(homing->isBoost, !isTnt);
        EXPECT_GT(homing->Delay, 0.0f);
        ASSERT_TRUE(homing->rotateme);
        EXPECT_GT(homing->rotateme->SpinSpeed, 0.0f);
    }

    auto& fx = One<FXPool>();
    ASSERT_TRUE(fx._pool_Explosion);
    // A delay of 0 or less would leave used explosions out of the pool.
    EXPECT_GT(fx._pool_Explosion->_autoReturnToPoolAfterSeconds, 0) << "explosions come back by themselves";
    SceneObject* explosion = templateOf(fx._pool_Explosion.get());
    ASSERT_NE(explosion, nullptr);
    EXPECT_NE(explosion->GetComponentInChildren<platform::ParticleSystem>(true), nullptr);

    auto& hud = One<UIController>();
    SceneObject* coinPopup = templateOf(hud.CurrencyGainedPopupPool.get());
    ASSERT_NE(coinPopup, nullptr);
    ASSERT_NE(coinPopup->GetComponent<CoinPopup>(), nullptr);
    EXPECT_TRUE(coinPopup->GetComponent<CoinPopup>()->_txtPopup);
    SceneObject* orePopup = templateOf(hud.RockCollectedPopupPool.get());
    ASSERT_NE(orePopup, nullptr);
    ASSERT_NE(orePopup->GetComponent<RockCollectedPopup>(), nullptr);
    EXPECT_TRUE(orePopup->GetComponent<RockCollectedPopup>()->_myImage);
    // Each popup's clip hands it back at its end.
    for (SceneObject* popup : {coinPopup, orePopup}) {
        SCOPED_TRACE(popup->name());
        auto* animation = popup->GetComponent<platform::Animation>();
        ASSERT_NE(animation, nullptr);
        auto clip = platform::AnimationLibrary::LoadClip(animation->clip);
        ASSERT_TRUE(clip);
        // The popup goes back to the pool through the clip's own event. A looping clip would play
        // on past that point, so the clip must run once, with its single event exactly at its end.
        ASSERT_FALSE(clip->loop);
        ASSERT_EQ(clip->events.size(), 1u);
        EXPECT_EQ(clip->events[0].functionName, "Deleteme");
        EXPECT_FLOAT_EQ(clip->events[0].time, clip->length);
        // The event finds the method by name on the popup's components, so the name in the clip
        // has to exist in the code.
        EXPECT_TRUE(HasMethod(*popup, "Deleteme"));
    }
    ASSERT_TRUE(hud._coinExplosionManager);
    SceneObject* coin = templateOf(hud._coinExplosionManager->_pool.get());
    ASSERT_NE(coin, nullptr);
    auto* particle = coin->GetComponent<CoinUIParticle>();
    ASSERT_NE(particle, nullptr);
    // A coin with speed 0 would never reach its target.
    EXPECT_GT(particle->_speed, 0.0f);
    EXPECT_GT(particle->_randomoffset, 0.0f);

    auto& currency = One<CurrencyController>();
    ASSERT_TRUE(currency._oreToBurnUIFloaterPrefab);
    // Set directly on the currency controller rather than through a pool, so it is checked apart
    // from the templates above.
    auto* icon = currency._oreToBurnUIFloaterPrefab->GetComponent<OreToBurnUIElementController>();
    ASSERT_NE(icon, nullptr);
    EXPECT_TRUE(icon->iconImage);
    EXPECT_GE(currency._defaultMoney, 0);
    EXPECT_LT(static_cast<float>(currency._defaultMoney), One<UpgradeBaseController>()._baseCost)
        << "the first upgrade is earned from the first rock, not given";
    EXPECT_TRUE(HasParameter(currency._tnt_UI_Animator.get(), "CurrentTnt",
                             platform::AnimatorControllerParameterType::Int));
}

TEST_F(GameSceneContentTest, EveryHudFieldTheDisplayUsesIsSet) {
    auto& hud = One<UIController>();
    // The controller has to refer to the canvas on its own object, not to another one in the
    // scene.
    EXPECT_EQ(hud.sceneObject().GetComponent<platform::Canvas>(), hud.TargetCanvas.get());
    EXPECT_TRUE(hud.Panel_Upgrades);
    EXPECT_TRUE(hud.Panel_Rewards);
    EXPECT_GT(hud.DistUpgradeAreaTrigger, 0.0f);
    EXPECT_TRUE(hud.CurrencyGainedPopupPool);
    EXPECT_TRUE(hud.CurrencyGainedPopup_SpawnPoint);
    EXPECT_TRUE(hud.RockCollectedPopupPool);
    EXPECT_TRUE(hud._coinExplosionManager);
    // Asserted because the next three lines read fields through this pointer.
    ASSERT_TRUE(hud._coinExplosionManager);
    EXPECT_TRUE(hud._coinExplosionManager->_targetObj);
    EXPECT_TRUE(hud._coinExplosionManager->_spawnPosition);
    EXPECT_TRUE(hud._coinExplosionManager->can);
    // All of the value labels together, so that a field wired to the wrong label shows up as a
    // duplicate.
    std::vector<const platform::Text*> labels = {
        hud._txt_Current_Silver.get(),         hud._txt_Current_Gold.get(),
        hud._txt_Current_Topaz.get(),          hud._txt_Current_Ruby.get(),
        hud._txt_Current_Emerald.get(),        hud._txt_Current_Tnt.get(),
        hud._txt_Current_Coins.get(),          hud._txt_Upgrade_Cost.get(),
        hud._txt_Upgrade_Level.get(),          hud._txt_Upgrade_CurrentDamage.get(),
        hud._txt_Upgrade_DamageIncrease.get(), hud._txt_TimeRemaining.get()};
    // Two fields sharing one label would overwrite each other's text. The set is then smaller than
    // the list.
    EXPECT_EQ(std::set<const platform::Text*>(labels.begin(), labels.end()).size(), labels.size())
        << "one label per value";
    for (const platform::Text* label : labels)
        EXPECT_NE(label, nullptr);
    EXPECT_TRUE(hud._nextPickSlider);
    EXPECT_TRUE(hud._boostSlider);
    EXPECT_GT(hud._maxSlider, hud._minSlider);
    EXPECT_TRUE(
        HasParameter(hud._boostAnimator.get(), "Active", platform::AnimatorControllerParameterType::Bool));
    // Indexed by rock kind, so the list is as long as the enum although entry 0 stands for Stone,
    // which is never carried.
    ASSERT_EQ(hud._rocksCarriedDisplays.size(), static_cast<std::size_t>(GameData::NUM_ROCK_TYPES));
    // Skips entry 0, which may stay empty.
    for (std::size_t k = 1; k < hud._rocksCarriedDisplays.size(); ++k)
        EXPECT_TRUE(HasParameter(hud._rocksCarriedDisplays[k].get(), "Ready",
                                 platform::AnimatorControllerParameterType::Bool))
            << k;
    ASSERT_TRUE(hud._levelCompletePanel);
    // The panel names its clip, so the check is that the name leads to a clip that can be loaded.
    EXPECT_TRUE(platform::AnimationLibrary::LoadClip(hud._levelCompletePanel->clip));
}

TEST_F(GameSceneContentTest, EveryButtonCallsAMethodItsTargetHas) {
    std::set<std::string> called;
    for (const platform::Button* button : world().FindObjectsOfType<platform::Button>(true)) {
        SCOPED_TRACE(PathOf(button->sceneObject()));
        // Exactly one bound call: none would make a dead button, two would act twice on one press.
        ASSERT_EQ(button->onClick().GetPersistentEventCount(), 1);
        const platform::PersistentCall& call = button->onClick().persistentCalls().front();
        // In the scene data the call names an object and a component type; the component is then
        // looked up on that object.
        auto* target = dynamic_cast<SceneObject*>(call.target.get());
        ASSERT_NE(target, nullptr);
        const platform::TypeInfo* type = platform::TypeRegistry::Instance().Find(call.component);
        // Says which name was not found in the type registry, as a renamed class breaks the
        // binding without a compile error.
        ASSERT_NE(type, nullptr) << call.component;
        Component* component = target->GetComponent(*type);
        ASSERT_NE(component, nullptr);
        EXPECT_NE(component->GetType().FindMethod(call.method), nullptr) << call.method;
        called.insert(call.component + "." + call.method);
    }
    // Compared as a whole set, so both a new action nobody expected and a lost button fail the
    // test.
    EXPECT_EQ(called, (std::set<std::string>{
                          "CurrencyController.PurchaseNewUpgrade", "RewardController.HideScreen",
                          "UIController.LevelCompleteContinueClicked", "UIController.OnThrowTntClicked"}));
}

TEST_F(GameSceneContentTest, TheCameraLooksDownAtTheMinerFromBehindAndTheFloorIsMarked) {
    auto& cameraController = One<CameraController>();
    ASSERT_TRUE(cameraController._virtualCamera);
    EXPECT_EQ(&cameraController._virtualCamera->sceneObject(), &cameraController.sceneObject());
    EXPECT_NE(cameraController._virtualCamera->GetNoise(), nullptr);
    ASSERT_NE(cameraController._pCameraFocusPoint(), nullptr);
    auto* follower = cameraController._pCameraFocusPoint()->sceneObject().GetComponent<SmoothedTransform>();
    ASSERT_NE(follower, nullptr);
    // The chain is miner, smoothed focus point, virtual camera. The camera follows the focus
    // point, so the smoothing lies between it and the miner.
    EXPECT_EQ(follower->_targetTransform.get(), &One<PlayerController>().transform());
    EXPECT_EQ(cameraController._virtualCamera->follow.get(), cameraController._pCameraFocusPoint());
    Vector3 offset = cameraController._virtualCamera->followOffset;
    // Positive y is above and negative z is behind, as the levels run along +z.
    EXPECT_GT(offset.y, 0.0f);
    EXPECT_LT(offset.z, 0.0f);
    ASSERT_NE(platform::Camera::main(), nullptr);

    SceneObject* floor = world().FindWithTag("Floor");
    ASSERT_NE(floor, nullptr);
    // Physics code tells the floor by its layer, so the tag alone is not enough.
    EXPECT_EQ(floor->layer(), platform::PhysicsLayers::Floor);
    auto* ground = floor->GetComponent<platform::Collider>();
    ASSERT_NE(ground, nullptr);
    EXPECT_FALSE(ground->isTrigger());
    // Without a rigid body the floor is static and cannot be pushed or fall.
    EXPECT_EQ(floor->GetComponent<platform::Rigidbody>(), nullptr);

    auto& audio = One<AudioController>();
    ASSERT_TRUE(audio._playMineHit);
    // A length above 0 shows that the clip's data was really loaded, not just named.
    EXPECT_GT(audio._playMineHit->length(), 0.0f);
    ASSERT_TRUE(audio._backgroundMusic);
    EXPECT_GT(audio._backgroundMusic->length(), 1.0f);
    auto& sparks = One<SparkController>();
    EXPECT_TRUE(sparks.myPS);
    EXPECT_TRUE(sparks.mySmoke);
}

// The TNT's explosion: a flash and fire at once, the smoke just after them, and every particle's
// quad (which faces the camera, tilted back by the camera's pitch) clear of the floor it is drawn
// at when it is emitted, so no effect shows cut flat by the ground; flash, fire and smoke rise.
TEST_F(GameSceneContentTest, AnExplosionFlashesAndBurnsBeforeItsSmokeAndStaysAboveTheFloor) {
    auto& fx = One<FXPool>();
    ASSERT_TRUE(fx._pool_Explosion);
    ASSERT_FALSE(fx._pool_Explosion->_prefabs.empty());
    SceneObject* explosion = fx._pool_Explosion->_prefabs[0]._prefab.get();
    ASSERT_NE(explosion, nullptr);
    ASSERT_NE(platform::Camera::main(), nullptr);
    // The camera's downward tilt in radians, needed because the quads lean back by the same angle.
    const float pitch = platform::Camera::main()->transform().eulerAngles().x * 3.14159274f / 180;
    // The earliest burst time, or 1e9 for a system without bursts, which then counts as starting
    // late.
    auto firstBurst = [](const platform::ParticleSystem& p) {
        float first = 1e9f;
        for (const auto& burst : p.emission.bursts)
            first = std::min(first, burst.time);
        return first;
    };
    std::set<std::string> seen;
    // Includes inactive children, since the template itself need not be running.
    for (const platform::ParticleSystem* p :
         explosion->GetComponentsInChildren<platform::ParticleSystem>(true)) {
        const std::string& name = p->sceneObject().name();
        SCOPED_TRACE(name);
        seen.insert(name);
        // The largest factor the size reaches over a particle's life; 1 when the size does not
        // change.
        float grow = 1;
        if (p->sizeOverLifetime.enabled)
            grow = std::max(p->sizeOverLifetime.startMultiplier, p->sizeOverLifetime.endMultiplier);
        // Half the edge of the largest quad. A start size of up to 1 that grows to twice that
        // gives 1.
        const float halfQuad = p->main.startSize.max * grow / 2;
        // The lowest point where a particle can appear: the emitter's height, less the radius when
        // it emits from a sphere.
        const float lowestStart =
            p->transform().localPosition().y -
            (p->shape.shapeType == platform::ParticleSystemShapeType::Sphere ? p->shape.radius : 0.0f);
        // A quad tilted back by the pitch reaches down by half its edge times the cosine. With a
        // half edge of 1 and a pitch of 40 degrees that is 0.77, so the emitter has to start at
        // least that high.
        EXPECT_GE(lowestStart - halfQuad * std::cos(pitch), 0.0f) << "a quad reaches under the floor";
        if (name == "Flash" || name == "Fire" || name == "Smoke") {
            // Zero or negative gravity lets these three hover or rise; other parts, such as flying
            // bits, may fall.
            EXPECT_LE(p->main.gravityModifier, 0.0f) << "sinks into the floor";
            // Both sides are true or false together: Smoke has to start after time 0, and Flash
            // and Fire must start at 0.
            EXPECT_EQ(firstBurst(*p) > 0, name == "Smoke") << "out of order";
        }
    }
    // Without this, a renamed system would slip past the checks above.
    EXPECT_TRUE(seen.contains("Flash") && seen.contains("Fire") && seen.contains("Smoke"));
}

// The loop of play on the first level: mine the nearest rock, carry its ore to the forge, buy a
// power level, walk past the next level's base and continue.
TEST_F(GameSceneContentTest, TheFirstLevelPlaysFromTheFirstRockToTheNextLevel) {
    // Lets the start-up code of the scene's components run before their state is read.
    Frames(2);
    LevelController* levels = LevelController::_pInstance();
    ASSERT_NE(levels, nullptr);
    ASSERT_EQ(levels->_pCurrentLevelIndex(), 0);
    PlayerController* miner = PlayerController::_pInstance();
    ASSERT_NE(miner, nullptr);
    // Noted before the first deposit, so a later rise can be put down to the ore.
    const float money = PlayerData::_pMoney();

    RockMaster* rock = nullptr;
    // Without the true, inactive rocks are passed over. The loop keeps the nearest one.
    for (RockMaster* candidate :
         levels->_pCurrentLevelBehaviour()->sceneObject().GetComponentsInChildren<RockMaster>())
        if (rock == nullptr ||
            (candidate->transform().position() - miner->transform().position()).magnitude() <
                (rock->transform().position() - miner->transform().position()).magnitude())
            rock = candidate;
    ASSERT_NE(rock, nullptr);
    // The rock may be destroyed while it is being waited for. The Ref then tests as empty, where a
    // plain pointer would dangle.
    platform::Ref<RockMaster> target(rock);
    // The miner's capsule stops about 1.4 units from a rock's centre, so 1.6 can be reached and is
    // still close enough to swing.
    ASSERT_TRUE(WalkTo(rock->transform().position(), 1.6f));
    // At power 1 the first rocks take a few dozen swings.
    ASSERT_TRUE(RunUntil([&] { return !target || target->_isDestroyed; }, 60));
    // The chunks are flung out first and home in afterwards, so collecting four takes a few
    // seconds more.
    ASSERT_TRUE(RunUntil([] { return CarriedOre() >= 4; }, 8)) << CarriedOre();

    PlayersBase* base = levels->_pCurrentLevelBehaviour()->_pPlayersBase();
    ASSERT_TRUE(WalkTo(base->_pForgeBurnPoint()->position(), 3));
    ASSERT_TRUE(RunUntil([] { return CarriedOre() == 0; }, 5));
    // Carried ore drops to 0 before the money comes, because the icons still have to fly to the
    // forge.
    ASSERT_TRUE(RunUntil([&] { return PlayerData::_pMoney() > money; }, 5));

    ASSERT_TRUE(WalkTo(base->_pUpgradeArea()->position(), 1));
    Frames(2);
    // A chunk still homing is deposited on the way here, and its icon would pay during the tap.
    ASSERT_TRUE(RunUntil([] { return OreOnItsWay() == 0; }, 10)) << OreOnItsWay();
    auto& hud = One<UIController>();
    ASSERT_TRUE(hud.Panel_Upgrades->activeInHierarchy());
    // Read just before the tap: the purchase raises the level, and the cost may change with it.
    const float cost = UpgradeBaseController::instance->_pCurrentCost();
    const float before = PlayerData::_pMoney();
    Tap(At("HUD/Upgrade Panel/Upgrade Button"));
    // The first purchase takes power from 1 to 2, and the balance falls by exactly the price shown
    // before it.
    EXPECT_FLOAT_EQ(PlayerData::_pPower(), 2.0f);
    EXPECT_FLOAT_EQ(PlayerData::_pMoney(), before - cost);

    const float completeAt = levels->_pZForLevelComplete();
    // The last level has an infinite completion line, so this also shows that a next level is set.
    ASSERT_LT(completeAt, 1000.0f);
    // Aims 3 units past the line. The result is not checked, as completing the level may lock the
    // input before the miner gets there; the lines below test what counts.
    WalkTo(Vector3(0, 0, completeAt + 3), 0.5f, 40);
    ASSERT_TRUE(levels->_isCurrLevelComplete);
    ASSERT_TRUE(At("HUD/Level Complete").activeInHierarchy());
    // Gives the panel time to slide in, so the button is at its final place when its centre is
    // tapped.
    Frames(40);
    Tap(At("HUD/Level Complete/Card/Continue Button"));
    EXPECT_EQ(levels->_pCurrentLevelIndex(), 1);
    // Continuing has to hand control back, or the miner would stand still on the new level.
    EXPECT_FALSE(miner->_pInputLocked());
    Frames(120);  // the new base drops in
    EXPECT_EQ(log_.Errors(), std::vector<std::string>{});
    EXPECT_EQ(log_.Warnings(), std::vector<std::string>{});
}

}  // namespace
}  // namespace velm::test
