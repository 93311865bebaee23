/*
 * Exercises animation data from files to playing animators. One test plays the ExampleMiner
 * controller by name and follows its state, event and pose through a full swing. The others write
 * small controllers and clips into a temporary assets folder and load them through
 * AnimationLibrary, checking the exact error text, the refusal of names that leave the folder, and
 * the sharing of a controller already loaded. The folder override must be in place before a load
 * and is undone after each of those tests.
 */
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>

#include "platform/animation/AnimationLibrary.h"
#include "platform/animation/Animator.h"
#include "platform/data/AssetsFolder.h"
#include "platform/scene/Transform.h"
#include "tests/platform/animation/AnimationFixture.h"

namespace velm::test {
namespace {

using platform::AnimationLibrary;
using platform::Animator;
using platform::SceneObject;
using platform::Vector3;

// Sets no folder override of its own, unlike BadAnimationFileTest below, so the controller name is
// looked up in the assets folder already in effect.
class AnimationDataTest : public AnimationFixture {};

TEST_F(AnimationDataTest, ExampleMinerControllerSwingsThePickaxeAndCallsAttack) {
    auto& miner = SceneObject::Create("Miner");
    auto& arm = SceneObject::Create("Arm");
    // The parent chain and the object names matter, since clip curves find their targets by a path
    // of names below the animated object.
    arm.transform().SetParent(&miner.transform());
    auto& pickaxe = SceneObject::Create("Pickaxe");
    pickaxe.transform().SetParent(&arm.transform());
    auto& probe = miner.AddComponent<EventProbe>();
    auto& animator = miner.AddComponent<Animator>();
    animator.controller = "ExampleMiner";

    static const int ANIMATOR_ID_Attack = Animator::StringToHash("Attack");
    static const int ANIMATOR_ID_Speed = Animator::StringToHash("Speed");
    animator.SetFloat(ANIMATOR_ID_Speed, 0);
    animator.SetBool(ANIMATOR_ID_Attack, true);
    // One frame is enough for the transition to Swing. The new state starts at time 0 and gains
    // time from the next frame on.
    Frames(1, 0.1);
    EXPECT_TRUE(animator.GetCurrentAnimatorStateInfo(0).IsName("Swing"));
    // Four more frames bring the swing to 0.4 s. By then the attack event must have fired exactly
    // once, and the pickaxe must be at the pose for that time.
    Frames(4, 0.1);
    EXPECT_EQ(probe.attackFrames.size(), 1u);
    EXPECT_EQ(pickaxe.transform().localPosition(), Vector3(0, 1, 1));
    animator.SetBool(ANIMATOR_ID_Attack, false);
    Frames(5, 0.1);  // the swing finishes before the miner goes back to idle
    EXPECT_TRUE(animator.GetCurrentAnimatorStateInfo(0).IsName("Swing"));
    // The tenth frame since Swing was entered (4 + 5 + 1) brings it to 1.0 s, where the pending
    // return to Idle is allowed.
    Frames(1, 0.1);
    EXPECT_TRUE(animator.GetCurrentAnimatorStateInfo(0).IsName("Idle"));
    EXPECT_TRUE(log_.Errors().empty());
    EXPECT_TRUE(log_.Warnings().empty());
}

// Bad files give errors naming the file, the place and what was expected, and load nothing.
class BadAnimationFileTest : public AnimationFixture {
  protected:
    void SetUp() override {
        AnimationFixture::SetUp();
        // The process id keeps test runs going on at the same time apart, and the test name keeps
        // the tests of one run apart, so none reads files written by another.
        root_ = std::filesystem::temp_directory_path() /
                ("velm_anim_" + std::to_string(::getpid()) + "_" +
                 ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(root_ / "animation");
        // The folder exists before the override points at it, and a test writes its files after
        // this, so loads look in the temporary folder.
        platform::AssetsFolder::SetOverride(root_);
    }
    void TearDown() override {
        // The override goes first, so the library is never pointed at a folder that has been
        // deleted.
        platform::AssetsFolder::SetOverride(std::nullopt);
        std::filesystem::remove_all(root_);
        AnimationFixture::TearDown();
    }
    void Write(const std::string& file, const std::string& text) {
        // The unnamed stream is destroyed at the end of this statement, which flushes and closes
        // the file, so a load right after Write sees the whole text.
        std::ofstream(root_ / "animation" / file) << text;
    }
    std::string File(const std::string& name) const { return (root_ / "animation" / name).string(); }

    std::filesystem::path root_;
};

struct BadCase {
    // Becomes the suffix of the generated test name, so it must be unique in the list and use only
    // characters GoogleTest accepts there.
    const char* name;
    const char* clip;        // written as Swing.clip.json when set
    const char* controller;  // written as Bad.controller.json
    const char* expected;    // "<file>: " is put in front
};

class BadControllerTest : public BadAnimationFileTest, public ::testing::WithParamInterface<BadCase> {};

// Runs once per BadCase: writes its files, loads the controller, looks for the expected error,
// then lets an animator use the broken controller by name.
TEST_P(BadControllerTest, ReportsWhereAndLoadsNothing) {
    const BadCase& c = GetParam();
    if (c.clip != nullptr) Write("Swing.clip.json", c.clip);
    Write("Bad.controller.json", c.controller);
    EXPECT_EQ(AnimationLibrary::LoadController("Bad"), nullptr);
    // The part of `expected` before its first colon says which file is to blame. rfind with
    // position 0 is a starts-with test, so "clip:length: ..." picks the clip file and
    // "controller:layers: ..." the controller.
    std::string file = c.clip != nullptr && std::string(c.expected).rfind("clip:", 0) == 0
                           ? "Swing.clip.json"
                           : "Bad.controller.json";
    // Cuts at the first colon only, as the place in the message is followed by a colon too:
    // "clip:length: expected a length" becomes "length: expected a length".
    std::string expected = std::string(c.expected).substr(std::string(c.expected).find(':') + 1);
    bool found = false;
    // Matches the start of a line, so text after the expected part is allowed, as are further
    // errors on other lines.
    for (const auto& line : log_.Errors())
        found = found || line.rfind("[AnimationLibrary] " + File(file) + ": " + expected, 0) == 0;
    EXPECT_TRUE(found) << ::testing::PrintToString(log_.Errors());

    // An animator naming it plays nothing and stays harmless.
    auto& animator = SceneObject::Create("A").AddComponent<Animator>();
    animator.controller = "Bad";
    // The parameter is set before any frame, so this also covers setting a value when no
    // controller could be loaded.
    animator.SetBool("Attack", true);
    Frames(2, 0.1);
    EXPECT_EQ(animator.GetCurrentAnimatorStateInfo(0).name, "");
}

// A small valid controller: one layer with one state, no parameters, transitions or clip. The
// tests below can load it without writing a clip file.
const char* kOneState = R"({ "layers": [ { "states": [ { "name": "Idle" } ] } ] })";

// Apart from the broken JSON, the texts parse and are wrong in one place, which the message names
// by its path with indexes from 0. In NotJson, column 3 is the "l" of "layers", after the brace
// and the space. ClipWithoutLength has neither a length nor keys to take one from;
// EventAfterTheEnd puts an event at 2 s in a clip of 1 s. ClipKeyNotAVector has its key at 1 s, so
// the clip does have a length and the two-number value is what is left to report.
INSTANTIATE_TEST_SUITE_P(
    Files, BadControllerTest,
    ::testing::Values(
        BadCase{"NotJson", nullptr, "{ layers: ", "controller:line 1, column 3: expected well-formed JSON"},
        BadCase{"NoLayers", nullptr, "{}", "controller:layers: expected a list"},
        BadCase{
            "UnknownKey", nullptr, R"({ "layers": [ { "states": [ { "name": "Idle", "clipp": "X" } ] } ] })",
            R"(controller:layers[0].states[0].clipp: expected one of the keys "name", "clip", "speed", "loop")"},
        BadCase{"UnknownState", nullptr, R"({ "parameters": [ { "name": "A", "type": "Bool" } ],
            "layers": [ { "states": [ { "name": "Idle" } ], "transitions": [
              { "from": "Idle", "to": "Swing", "conditions": [ { "parameter": "A", "mode": "If" } ] } ] } ] })",
                "controller:layers[0].transitions[0].to: expected the name of a state of the layer"},
        BadCase{"ModeDoesNotSuitType", nullptr, R"({ "parameters": [ { "name": "S", "type": "Float" } ],
            "layers": [ { "states": [ { "name": "Idle" }, { "name": "Run" } ], "transitions": [
              { "from": "Idle", "to": "Run", "conditions": [ { "parameter": "S", "mode": "If" } ] } ] } ] })",
                "controller:layers[0].transitions[0].conditions[0].mode: expected a mode that suits a "
                "parameter of "
                "type Float"},
        BadCase{
            "UndeclaredParameter", nullptr,
            R"({ "layers": [ { "states": [ { "name": "Idle" }, { "name": "Run" } ],
            "transitions": [ { "from": "Idle", "to": "Run", "conditions": [ { "parameter": "S", "mode": "If" } ] } ] } ] })",
            "controller:layers[0].transitions[0].conditions[0].parameter: expected the name of a declared "
            "parameter"},
        BadCase{"TakenEveryFrame", nullptr,
                R"({ "layers": [ { "states": [ { "name": "Idle" }, { "name": "Run" } ],
            "transitions": [ { "from": "Idle", "to": "Run" } ] } ] })",
                "controller:layers[0].transitions[0]: expected a condition or an exit time (it would be "
                "taken every "
                "frame)"},
        BadCase{"MissingClipFile", nullptr,
                R"({ "layers": [ { "states": [ { "name": "Idle", "clip": "Nope" } ] } ] })",
                "controller:layers[0].states[0].clip: expected the name of a readable clip"},
        BadCase{"ClipKeyNotAVector", R"({ "curves": [ { "path": "", "property": "localScale",
            "keys": [ { "time": 1, "value": [1, 2] } ] } ] })",
                R"({ "layers": [ { "states": [ { "name": "Idle", "clip": "Swing" } ] } ] })",
                "clip:curves[0].keys[0].value: expected a list of 3 finite numbers"},
        BadCase{"ClipWithoutLength", R"({ "events": [ { "time": 0, "function": "f" } ] })",
                R"({ "layers": [ { "states": [ { "name": "Idle", "clip": "Swing" } ] } ] })",
                "clip:length: expected a length above 0 seconds (or keys after 0)"},
        BadCase{"EventAfterTheEnd", R"({ "length": 1, "events": [ { "time": 2, "function": "f" } ] })",
                R"({ "layers": [ { "states": [ { "name": "Idle", "clip": "Swing" } ] } ] })",
                "clip:events: expected event times within the clip's length"},
        BadCase{"WrongProperty", R"({ "length": 1, "curves": [ { "property": "colour", "keys": [] } ] })",
                R"({ "layers": [ { "states": [ { "name": "Idle", "clip": "Swing" } ] } ] })",
                "clip:curves[0].property: expected one of localPosition, localRotation, localScale, active"}),
    [](const auto& param) { return std::string(param.param.name); });

TEST_F(BadAnimationFileTest, NamesThatLeaveTheFolderAreRefused) {
    Write("Ok.controller.json", kOneState);
    EXPECT_NE(AnimationLibrary::LoadController("Ok"), nullptr);
    // This path leads back to the very file that has just loaded, so the refusal is due to the
    // name and not to a missing file.
    EXPECT_EQ(AnimationLibrary::LoadController("../animation/Ok"), nullptr);
    // Comparing the whole list also shows that the good load before it logged no error.
    EXPECT_EQ(log_.Errors(),
              (std::vector<std::string>{"[AnimationLibrary] ../animation/Ok.controller.json: (top): "
                                        "expected a name of a file in the animation folder"}));
}

TEST_F(BadAnimationFileTest, ALoadedControllerIsReadOnceAndShared) {
    Write("Ok.controller.json", kOneState);
    auto first = AnimationLibrary::LoadController("Ok");
    // With the file gone, a second read from disk could not succeed, so the equal pointer must
    // come from the controller kept by the first load.
    std::filesystem::remove(root_ / "animation" / "Ok.controller.json");
    EXPECT_EQ(AnimationLibrary::LoadController("Ok"), first);
}

}  // namespace
}  // namespace velm::test
