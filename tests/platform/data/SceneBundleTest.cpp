// Scene bundles (zip archives) and scene loads that finish across frames.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <string>

#include <zip.h>

#include "platform/data/Resources.h"
#include "platform/data/SceneBundle.h"
#include "platform/data/SceneManager.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/World.h"
#include "tests/support/TempAssetsFixture.h"

namespace {

using platform::LoadSceneMode;
using platform::SceneBundle;
using platform::SceneManager;

// Adds two ways of making an archive in the temporary assets folder: one through the real writer,
// one straight through libzip. Both draw file names from the same counter, so a test can make
// several archives without overwriting one.
class SceneBundleTest : public velm::test::TempAssetsFixture {
  protected:
    std::string Bundle(const std::map<std::string, std::string>& entries) {
        const std::string path = (assets_.path() / ("b" + std::to_string(++count_) + ".bundle")).string();
        std::string error;
        // EXPECT rather than ASSERT, because GoogleTest's ASSERT macros return without a value and
        // can't be used in a function that returns a string.
        EXPECT_TRUE(SceneBundle::Write(path, entries, error)) << error;
        return path;
    }
    // A zip written by hand, for archives our writer would never make.
    std::string RawZip(const std::map<std::string, std::string>& entries) {
        const std::string path = (assets_.path() / ("raw" + std::to_string(++count_) + ".zip")).string();
        int code = 0;
        zip_t* archive = zip_open(path.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &code);
        // The final 0 tells libzip not to take ownership of the buffer, and it reads the bytes
        // only in zip_close. The loop binds references to the caller's map, so the text is still
        // alive then; looping over copies would leave dangling pointers.
        for (const auto& [name, text] : entries)
            zip_file_add(archive, name.c_str(), zip_source_buffer(archive, text.data(), text.size(), 0), 0);
        zip_close(archive);
        return path;
    }
    int count_ = 0;
};

TEST_F(SceneBundleTest, ABundleLoadsItsSceneWithItsTemplatesAndReleasesThemOnUnload) {
    // The scene names its template only as "Rock", and this test writes no such file to the assets
    // folder, so the object can only come from the bundle.
    const std::string path =
        Bundle({{"scenes/Cave.json", R"({"objects": [{"name": "Entrance"}, {"template": "Rock"}]})"},
                {"templates/Rock.json", R"({"name": "Rock"})"}});
    std::string error;
    auto bundle = SceneBundle::OpenFile(path, error);
    ASSERT_NE(bundle, nullptr) << error;
    EXPECT_EQ(bundle->GetAllScenePaths(), std::vector<std::string>{"scenes/Cave.json"});
    platform::SceneLoadResult loaded = bundle->LoadScene("Cave", LoadSceneMode::Single);
    ASSERT_TRUE(loaded.ok()) << loaded.FirstError();
    EXPECT_NE(world().Find("Entrance"), nullptr);
    EXPECT_NE(world().Find("Rock"), nullptr);
    bundle->Unload();
    // Loaded from it stays; not loaded yet is gone with it.
    EXPECT_NE(platform::Resources::LoadTemplate("Rock"), nullptr);
    EXPECT_FALSE(bundle->LoadScene("Cave", LoadSceneMode::Single).ok());
    EXPECT_EQ(SceneBundle::FindOpenWithScene("Cave"), nullptr);
}

TEST_F(SceneBundleTest, BadBundlesAreRefusedWithAnError) {
    struct Case {
        const char* name;
        std::string path;
        const char* error;
    };
    const std::string notZip = (assets_.path() / "text.bundle").string();
    std::ofstream(notZip) << "just text";
    // Each archive gets past the checks that aren't its subject: the one with the climbing entry
    // carries version 1, so that only its path can be refused. The error column is a fragment
    // searched for in the message.
    const Case cases[] = {
        {"not a zip", notZip, "is not a zip archive"},
        {"no version", RawZip({{"scenes/A.json", "{}"}}), "has no version entry"},
        {"other version", RawZip({{"version", "2"}, {"scenes/A.json", "{}"}}), "is of bundle version '2'"},
        {"climbs out", RawZip({{"version", "1"}, {"../evil.json", "{}"}}), "has an entry outside the bundle"},
        {"missing file", (assets_.path() / "none.bundle").string(), "cannot read"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string error;
        EXPECT_EQ(SceneBundle::OpenFile(c.path, error), nullptr);
        EXPECT_NE(error.find(c.error), std::string::npos) << error;
    }
}

TEST_F(SceneBundleTest, AsynchronousLoadsFinishAcrossFramesAndReportProgress) {
    Write("scenes/Field.json", R"({"objects": [{"name": "Tree"}]})");
    platform::SceneObject::Create("Old");
    // Loading takes two frames, with progress going 0, 0.5, 1. After the first frame nothing of
    // the new scene can be found yet; after the second, Tree is there and Old is gone.
    auto op = SceneManager::LoadSceneAsync("Field", LoadSceneMode::Single);
    EXPECT_FALSE(op->isDone());
    EXPECT_EQ(op->progress(), 0.f);
    Frames(1);
    EXPECT_FALSE(op->isDone());
    EXPECT_EQ(op->progress(), 0.5f);
    EXPECT_EQ(world().Find("Tree"), nullptr);
    Frames(1);
    ASSERT_TRUE(op->isDone());
    EXPECT_FALSE(op->failed()) << op->error();
    EXPECT_EQ(op->progress(), 1.f);
    EXPECT_NE(world().Find("Tree"), nullptr);
    EXPECT_EQ(world().Find("Old"), nullptr);
    EXPECT_EQ(SceneManager::GetActiveScene().name(), "Field");

    // Additive keeps what is there; an unknown scene fails; Empty clears all but the survivors.
    auto additive = SceneManager::LoadSceneAsync("Field", LoadSceneMode::Additive);
    // Started in the same frame as the additive load, and both are finished two frames later.
    // Although this one asks for Single, its failure must not clear the world: the Field scene is
    // still found afterwards.
    auto unknown = SceneManager::LoadSceneAsync("Nowhere", LoadSceneMode::Single);
    Frames(2);
    EXPECT_TRUE(additive->isDone());
    EXPECT_TRUE(unknown->isDone());
    EXPECT_TRUE(unknown->failed());
    EXPECT_EQ(world().FindScene("Field") != nullptr, true);
    auto keep = &platform::SceneObject::Create("Keeper");
    // Has to be marked before the next load finishes, since a Single load removes whatever isn't
    // marked.
    platform::DontDestroyOnLoad(*keep);
    auto empty = SceneManager::LoadSceneAsync("Empty", LoadSceneMode::Single);
    Frames(2);
    ASSERT_TRUE(empty->isDone());
    EXPECT_FALSE(empty->failed()) << empty->error();
    EXPECT_EQ(world().Find("Tree"), nullptr);
    EXPECT_NE(world().Find("Keeper"), nullptr);
}

TEST_F(SceneBundleTest, BuildListLoadsByIndexAndOpenBundlesServeScenesByName) {
    // The line endings are mixed on purpose: the carriage return must not become part of the name
    // "Empty".
    Write("resources/SceneList.txt", "Empty\r\nLocal\n");
    Write("scenes/Local.json", R"({"objects": [{"name": "FromFolder"}]})");
    EXPECT_EQ(SceneManager::BuildSceneList(), (std::vector<std::string>{"Empty", "Local"}));
    auto byIndex = SceneManager::LoadSceneAsync(1);
    // The list holds two scenes, so index 2 is one past the end. Such an operation is finished and
    // failed at once, without waiting for a frame.
    auto outOfRange = SceneManager::LoadSceneAsync(2);
    EXPECT_TRUE(outOfRange->isDone() && outOfRange->failed());
    Frames(2);
    EXPECT_NE(world().Find("FromFolder"), nullptr);

    std::string error;
    auto bundle = SceneBundle::OpenFile(
        Bundle({{"scenes/Local.json", R"({"objects": [{"name": "FromBundle"}]})"}}), error);
    ASSERT_NE(bundle, nullptr) << error;
    // The folder and the open bundle now both have a scene called Local, and the bundle's wins.
    // FromFolder disappears because the default mode replaces what was loaded.
    auto fromBundle = SceneManager::LoadSceneAsync("Local");
    Frames(2);
    EXPECT_NE(world().Find("FromBundle"), nullptr);
    EXPECT_EQ(world().Find("FromFolder"), nullptr);
}

}  // namespace
