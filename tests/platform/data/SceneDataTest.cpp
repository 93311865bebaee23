/*
 * Checks how scene and template files become live objects, and how Instantiate copies them. A test
 * component with one field of each supported sort serves as the probe: the files fill it by field
 * name, and counters in it show when it woke. The tests write JSON into a temporary assets folder,
 * load it by name and then look objects up in the world. A table of faulty scenes covers the
 * opposite path, where loading must fail with a line that names the file and the spot. The last
 * test covers what a replacing load removes and keeps.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/data/AssetsFolder.h"
#include "platform/data/Instantiate.h"
#include "platform/data/Resources.h"
#include "platform/data/SceneFile.h"
#include "platform/scene/Transform.h"
#include "tests/support/TempAssetsFixture.h"

namespace velm::test {
namespace {

using platform::Ref;
using platform::SceneObject;

class Part : public platform::Component {
    VELM_OBJECT(Part, platform::Component)

  public:
    int _hits = 0;
    float _speed = 1.5f;
    std::string _label;
    platform::Vector3 _offset;
    Ref<SceneObject> _target;
    Ref<Part> _peer;
    std::vector<Ref<Part>> _parts;
    // Neither this nor hitsAtAwake is listed in Reflect, so data can't set them. A hitsAtAwake of
    // -1 means OnAwake never ran; otherwise it holds what _hits was at that moment.
    int awakeCalls = 0;
    int hitsAtAwake = -1;
    void OnAwake() override {
        ++awakeCalls;
        hitsAtAwake = _hits;
    }
};
// These strings are the keys allowed under "fields" in the files below. A key that isn't listed,
// such as _nope, is an error and isn't skipped.
void Part::Reflect(platform::TypeBuilder<Part>& type) {
    type.Field("_hits", &Part::_hits)
        .Field("_speed", &Part::_speed)
        .Field("_label", &Part::_label)
        .Field("_offset", &Part::_offset)
        .Field("_target", &Part::_target)
        .Field("_peer", &Part::_peer)
        .Field("_parts", &Part::_parts);
}
// The files write just "Part", the last segment of this full name.
VELM_DEFINE_TYPE(Part, "Velm.Tests.Part")

using SceneDataTest = TempAssetsFixture;

// References inside a template are resolved within it: _peer leads to the Part on the Chunk child,
// and _target to the Rock object itself. Every instance or copy must get its own version of these
// links.
const char* kRockTemplate = R"({
  "name": "Rock",
  "components": [ { "type": "Part", "fields": { "_hits": 3, "_peer": { "ref": "Chunk", "component": "Part" },
                                                 "_target": { "ref": "" } } } ],
  "children": [ { "name": "Chunk", "position": [0, 1, 0],
                  "components": [ { "type": "Part", "fields": { "_label": "chunk" } } ] } ]
})";

TEST_F(SceneDataTest, LoadsObjectsFieldsChildrenReferencesAndTemplateInstances) {
    Write("templates/Rock.json", kRockTemplate);
    // Miner refers to "Level/Rock A", which appears later in the file, so references can only be
    // resolved once all objects exist. Paths start at a root object and use the instance's name,
    // not the template's. The second entry of _parts names no component; the type of the field
    // decides that it means the Part on Chunk. The override changes only Chunk's label, so _hits
    // on the instance keeps the template's 3.
    Write("scenes/Level.json", R"({ "objects": [
      { "name": "Miner", "tag": "Player", "position": [1, 2, 3], "rotation": [0, 90, 0],
        "components": [ { "type": "Part", "fields": { "_hits": 7, "_speed": 2.25, "_label": "miner",
            "_offset": [0.5, 0, -1], "_target": { "ref": "Level/Rock A" },
            "_parts": [ { "ref": "Level/Rock A", "component": "Part" }, { "ref": "Level/Rock A/Chunk" } ] } } ] },
      { "name": "Level", "children": [
        { "template": "Rock", "name": "Rock A", "position": [0, 0, 10],
          "overrides": [ { "path": "Chunk", "component": "Part", "fields": { "_label": "overridden" } } ] } ] }
    ]})");
    auto result = platform::SceneFile::Load("Level");
    ASSERT_TRUE(result.ok()) << result.FirstError();
    SceneObject* miner = world().Find("Miner");
    ASSERT_NE(miner, nullptr);
    EXPECT_EQ(miner->tag(), "Player");
    auto* part = miner->GetComponent<Part>();
    ASSERT_NE(part, nullptr);
    EXPECT_EQ(part->_hits, 7);
    // Had OnAwake run before the fields were filled, this would be the default 0.
    EXPECT_EQ(part->hitsAtAwake, 7) << "fields are set before anything wakes";
    EXPECT_FLOAT_EQ(part->_speed, 2.25f);
    EXPECT_EQ(part->_offset, platform::Vector3(0.5f, 0, -1));
    SceneObject* rock = world().Find("Level/Rock A");
    ASSERT_NE(rock, nullptr);
    EXPECT_EQ(part->_target.get(), rock);
    ASSERT_EQ(part->_parts.size(), 2u);
    EXPECT_EQ(part->_parts[0].get(), rock->GetComponent<Part>());
    EXPECT_EQ(part->_parts[1].get(), rock->transform().Find("Chunk")->sceneObject().GetComponent<Part>());
    // The instance's own references point inside the instance, not at the template.
    auto* rockPart = rock->GetComponent<Part>();
    EXPECT_EQ(rockPart->_hits, 3);
    EXPECT_EQ(rockPart->_target.get(), rock);
    EXPECT_EQ(rockPart->_peer.get(), rock->transform().Find("Chunk")->sceneObject().GetComponent<Part>());
    // Reached through the instance's own link, so this shows both that the link leads to the
    // instance's Chunk and that the override was applied to it, replacing "chunk".
    EXPECT_EQ(rockPart->_peer->_label, "overridden");
    // Chunk's own (0, 1, 0) plus Rock A's (0, 0, 10); Level has no placement of its own in the
    // file.
    EXPECT_EQ(rock->transform().Find("Chunk")->position(), platform::Vector3(0, 1, 10));
}

TEST_F(SceneDataTest, InstantiateCopiesFieldsAndRemapsReferencesInsideTheCopy) {
    Write("templates/Rock.json", kRockTemplate);
    SceneObject* tmpl = platform::Resources::LoadTemplate("Rock");
    ASSERT_NE(tmpl, nullptr);
    auto& outside = SceneObject::Create("Outside");
    // Replaces the template's link to itself with one to an object outside its tree. The copy then
    // has one link of each sort: _target must be kept as it is, while _peer must move to the
    // copied Chunk.
    tmpl->GetComponent<Part>()->_target = Ref<SceneObject>(&outside);
    SceneObject& copy =
        platform::Instantiate(*tmpl, platform::Vector3(5, 0, 0), platform::Quaternion::identity);
    EXPECT_EQ(copy.name(), "Rock(Clone)");
    auto* part = copy.GetComponent<Part>();
    EXPECT_EQ(part->_hits, 3);
    EXPECT_EQ(part->awakeCalls, 1);
    EXPECT_EQ(part->_target.get(), &outside) << "references outside the copied tree stay";
    EXPECT_EQ(part->_peer.get(), copy.transform().Find("Chunk")->sceneObject().GetComponent<Part>());
    EXPECT_NE(part->_peer.get(), tmpl->transform().Find("Chunk")->sceneObject().GetComponent<Part>());
    EXPECT_EQ(tmpl->GetComponent<Part>()->awakeCalls, 0) << "templates never wake";
    // Instantiate also accepts a component and returns a new Part with the same field values, not
    // the template's.
    auto& copiedPart = platform::Instantiate(*tmpl->GetComponent<Part>());
    EXPECT_EQ(copiedPart._hits, 3);
    EXPECT_NE(&copiedPart, tmpl->GetComponent<Part>());
}

TEST_F(SceneDataTest, CopyOfAChildKeepsItsWorldPlacementAsARoot) {
    auto& parent = SceneObject::Create("Parent");
    parent.transform().position(platform::Vector3(10, 0, 0));
    parent.transform().rotation(platform::Quaternion::Euler(0, 90, 0));
    auto& child = SceneObject::Create("Child");
    child.transform().SetParent(&parent.transform(), false);
    // Set after SetParent, so that it counts from the parent: the child ends up 2 units away from
    // (10, 0, 0), in a direction turned by the parent's rotation.
    child.transform().localPosition(platform::Vector3(0, 0, 2));
    SceneObject& copy = platform::Instantiate(child);
    EXPECT_EQ(copy.parent(), nullptr);
    // The copy has no parent, so taking over the local values alone would put it at (0, 0, 2)
    // without the parent's turn. Position and rotation have to be converted to world values first.
    EXPECT_EQ(copy.transform().position(), child.transform().position());
    EXPECT_EQ(copy.transform().rotation(), child.transform().rotation());
}

TEST_F(SceneDataTest, InactiveTemplateGivesInactiveCopyWithFieldsButNoWakeUp) {
    Write("templates/Rock.json", kRockTemplate);
    SceneObject* tmpl = platform::Resources::LoadTemplate("Rock");
    tmpl->SetActive(false);
    SceneObject& copy = platform::Instantiate(*tmpl);
    EXPECT_FALSE(copy.activeSelf());
    EXPECT_EQ(copy.GetComponent<Part>()->awakeCalls, 0);
    // Filled although nothing has woken: copying fields doesn't depend on the copy being active.
    // OnAwake is only postponed, and the first SetActive(true) runs it once.
    EXPECT_EQ(copy.GetComponent<Part>()->_hits, 3);
    copy.SetActive(true);
    EXPECT_EQ(copy.GetComponent<Part>()->awakeCalls, 1);
}

TEST_F(SceneDataTest, TextResourcesLoadByNameAndNeverOutsideTheFolder) {
    Write("resources/Notes.txt", "hello");
    // Names are given without the extension, so "Notes" finds Notes.txt. A name that climbs out of
    // the folder gives no value, and a missing asset gives null; neither throws.
    EXPECT_EQ(platform::Resources::LoadText("Notes"), "hello");
    EXPECT_FALSE(platform::Resources::LoadText("../escape").has_value());
    EXPECT_EQ(platform::Resources::LoadAsset("Missing"), nullptr);
}

// One faulty scene. The name becomes part of the test's name, so GoogleTest requires it to be
// unique and made of letters and digits only. The expected path is a fragment that the error line
// must contain.
struct BadScene {
    const char* name;
    const char* text;
    const char* expectedPath;
};

class MalformedSceneTest : public SceneDataTest, public ::testing::WithParamInterface<BadScene> {};

TEST_P(MalformedSceneTest, GivesOneLineNamingFileAndPathAndLoadsNothing) {
    // Written for every case, because those about overrides need a template that loads, so that
    // the fault can only lie in the scene.
    Write("templates/Rock.json", kRockTemplate);
    Write("scenes/Bad.json", GetParam().text);
    auto result = platform::SceneFile::Load("Bad");
    EXPECT_FALSE(result.ok());
    ASSERT_FALSE(result.errors.empty());
    std::string line = result.FirstError();
    EXPECT_EQ(line.find('\n'), std::string::npos);
    EXPECT_NE(line.find("Bad.json"), std::string::npos) << line;
    EXPECT_NE(line.find(GetParam().expectedPath), std::string::npos) << line;
    EXPECT_NE(line.find("expected"), std::string::npos) << line;
    // Several cases have a valid object A around the faulty value. It must not appear either: one
    // error stops the whole scene, with no half-loaded remains.
    EXPECT_EQ(world().Find("A"), nullptr);
}

// The truncated text is 30 characters long, so the error points at column 31, just past its end.
// Numbers must fit their field: 1e40 is too large for an int, 1e300 for a float. Layers run from 0
// to 31, and the check must come before any narrowing: cut to 32 bits, 4294967296 would become 0
// and -4294967293 would become 3, both valid layers. In ReferenceOfWrongType, object B exists but
// has no Part, so finding the object isn't enough.
INSTANTIATE_TEST_SUITE_P(
    Cases, MalformedSceneTest,
    ::testing::Values(
        BadScene{"Truncated", R"({ "objects": [ { "name": "A", )",
                 ": line 1, column 31: expected well-formed JSON"},
        BadScene{"NotAList", R"({ "objects": 3 })", "objects"},
        BadScene{
            "WrongFieldType",
            R"({ "objects": [ { "name": "A", "components": [ { "type": "Part", "fields": { "_hits": "many" } } ] } ] })",
            "objects[0].components[0].fields._hits"},
        BadScene{"UnknownComponent",
                 R"({ "objects": [ { "name": "A", "components": [ { "type": "Nope" } ] } ] })",
                 "objects[0].components[0].type"},
        BadScene{
            "UnknownField",
            R"({ "objects": [ { "name": "A", "components": [ { "type": "Part", "fields": { "_nope": 1 } } ] } ] })",
            "objects[0].components[0].fields._nope"},
        BadScene{
            "DanglingReference",
            R"({ "objects": [ { "name": "A", "components": [ { "type": "Part", "fields": { "_target": { "ref": "Nowhere" } } } ] } ] })",
            "objects[0].components[0].fields._target"},
        BadScene{"WrongVector", R"({ "objects": [ { "name": "A", "position": [1, 2] } ] })",
                 "objects[0].position"},
        BadScene{
            "ReferenceOfWrongType",
            R"({ "objects": [ { "name": "A", "components": [ { "type": "Part", "fields": { "_peer": { "ref": "B" } } } ] }, { "name": "B" } ] })",
            "objects[0].components[0].fields._peer"},
        BadScene{"UnknownTemplate", R"({ "objects": [ { "template": "Ghost" } ] })", "objects[0].template"},
        BadScene{
            "OverridePathNotText",
            R"({ "objects": [ { "template": "Rock", "overrides": [ { "path": 1, "active": false } ] } ] })",
            "objects[0].overrides[0].path"},
        BadScene{
            "OverrideEnabledNotBool",
            R"({ "objects": [ { "template": "Rock", "overrides": [ { "component": "Part", "enabled": "no" } ] } ] })",
            "objects[0].overrides[0].enabled"},
        BadScene{
            "OverrideFieldsWithoutComponent",
            R"({ "objects": [ { "template": "Rock", "overrides": [ { "path": "Chunk", "fields": { "_hits": 1 } } ] } ] })",
            "objects[0].overrides[0].fields"},
        BadScene{"MisspelledKey", R"({ "objects": [ { "name": "A", "chidren": [] } ] })",
                 "objects[0].chidren"},
        BadScene{
            "IntegerOutOfRange",
            R"({ "objects": [ { "name": "A", "components": [ { "type": "Part", "fields": { "_hits": 1e40 } } ] } ] })",
            "objects[0].components[0].fields._hits"},
        BadScene{
            "FloatOutOfRange",
            R"({ "objects": [ { "name": "A", "components": [ { "type": "Part", "fields": { "_speed": 1e300 } } ] } ] })",
            "objects[0].components[0].fields._speed"},
        BadScene{"VectorOutOfRange", R"({ "objects": [ { "name": "A", "position": [0, -1e300, 0] } ] })",
                 "objects[0].position"},
        BadScene{"LayerPastTheLast", R"({ "objects": [ { "name": "A", "layer": 32 } ] })",
                 "objects[0].layer"},
        BadScene{"LayerNegative", R"({ "objects": [ { "name": "A", "layer": -1 } ] })", "objects[0].layer"},
        BadScene{"LayerThatWrapsToZero", R"({ "objects": [ { "name": "A", "layer": 4294967296 } ] })",
                 "objects[0].layer"},
        BadScene{"LayerThatWrapsToThree", R"({ "objects": [ { "name": "A", "layer": -4294967293 } ] })",
                 "objects[0].layer"},
        BadScene{"LayerNotWhole", R"({ "objects": [ { "name": "A", "layer": 3.5 } ] })", "objects[0].layer"},
        BadScene{"LayerUnknownName", R"({ "objects": [ { "name": "A", "layer": "Nowhere" } ] })",
                 "objects[0].layer"},
        BadScene{"LayerOnATemplateInstance", R"({ "objects": [ { "template": "Rock", "layer": 32 } ] })",
                 "objects[0].layer"}),
    [](const ::testing::TestParamInfo<BadScene>& p) { return std::string(p.param.name); });

TEST_F(SceneDataTest, MissingSceneFileIsAnError) {
    auto result = platform::SceneFile::Load("DoesNotExist");
    EXPECT_FALSE(result.ok());
    EXPECT_NE(result.FirstError().find("DoesNotExist.json"), std::string::npos);
}

TEST_F(SceneDataTest, SingleLoadReplacesScenesButKeepsSurvivors) {
    Write("scenes/One.json", R"({ "objects": [ { "name": "A" }, { "name": "Keep" } ] })");
    Write("scenes/Two.json", R"({ "objects": [ { "name": "B" } ] })");
    ASSERT_TRUE(platform::SceneFile::Load("One").ok());
    // Must come before the second load, which uses the default mode and removes everything
    // unmarked, as it does with A.
    platform::DontDestroyOnLoad(*world().Find("Keep"));
    ASSERT_TRUE(platform::SceneFile::Load("Two").ok());
    EXPECT_EQ(world().Find("A"), nullptr);
    EXPECT_NE(world().Find("B"), nullptr);
    EXPECT_NE(world().Find("Keep"), nullptr);
    EXPECT_EQ(world().activeScene().name(), "Two");
    // The survivor lives in a persistent scene that counts as loaded, hence two. Scene One is gone
    // from the list even though one of its objects is still there.
    EXPECT_EQ(world().loadedScenes().size(), 2u) << "the new scene and the persistent one, no placeholder";
    // Additive leaves the present objects alone, so B stays while A returns from the file.
    ASSERT_TRUE(platform::SceneFile::Load("One", platform::LoadSceneMode::Additive).ok());
    EXPECT_NE(world().Find("B"), nullptr);
    EXPECT_NE(world().Find("A"), nullptr);
}

}  // namespace
}  // namespace velm::test
