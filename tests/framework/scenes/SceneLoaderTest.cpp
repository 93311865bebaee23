// The scene loader frame by frame: built-in scenes and scene bundles (read through the global
// download queue from the streaming-assets and persistent-data folders), the record of loaded
// scenes, superseded attempts and every way an attempt can fail.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "framework/core/InitialisationFacade.h"
#include "framework/core/InitialisationObject.h"
#include "framework/core/InitialisationProxy.h"
#include "framework/scenes/DefaultSceneLoader.h"
#include "framework/scenes/SceneLoader.h"
#include "framework/web/GlobalDownloadQueue.h"
#include "platform/data/SceneBundle.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/Time.h"
#include "platform/scene/World.h"
#include "tests/support/net/NetFixture.h"

namespace {

using Names = std::vector<std::string>;

// A start-up job of a loaded scene that takes `_updates` frames.
class SlowInit : public InitialisationObject {
    VELM_OBJECT(SlowInit, InitialisationObject)

  public:
    // A countdown that a scene file can set. With 3, the first two polls report INITIALISING and
    // the third FINISHED; 1 or less finishes on the first poll, because the decrement comes before
    // the comparison.
    int _updates = 3;

  protected:
    void startInitialising() override { _currentState = InitialisationState::INITIALISING; }
    InitialisationState updateInitialisation() override {
        return --_updates <= 0 ? InitialisationState::FINISHED : InitialisationState::INITIALISING;
    }
};

// Exposes `_updates` by name so that the "fields" object of a scene's JSON can set it, as the Slow
// scene further down does.
void SlowInit::Reflect(platform::TypeBuilder<SlowInit>& type) {
    type.Field("_updates", &SlowInit::_updates);
}
VELM_DEFINE_TYPE(SlowInit, "Tests.SlowInit")

class SceneLoaderTest : public velm::test::NetFixture {
  protected:
    // The base set-up runs first because scenes() builds its path on temp_, which comes from the
    // base fixture. Scene A then holds one object named "In A", B holds "In B" and so on, so
    // Has("In A") tells whether scene A's content is in the world.
    void SetUp() override {
        NetFixture::SetUp();
        std::filesystem::create_directories(scenes());
        for (const char* name : {"A", "B", "C"})
            WriteScene(name, std::string(R"({"objects": [{"name": "In )") + name + R"("}]})");
    }
    std::filesystem::path scenes() const { return temp_ / "app" / "assets" / "scenes"; }
    void WriteScene(const std::string& name, const std::string& text) {
        std::ofstream(scenes() / (name + ".json")) << text;
    }
    bool Has(const std::string& object) const { return platform::World::Get().Find(object) != nullptr; }

    // One loader is created on first use and shared by all later calls in the test. Only these
    // three fields are set again each time: assetbundle, forceLoadIfAlreadyLoaded, _maxBundleBytes
    // and the rest keep what an earlier pass left in them, so a looping test must set those
    // itself.
    SceneLoader& Loader(const std::string& level, bool async, bool additive = false) {
        if (!loader_) {
            loader_ = &platform::SceneObject::Create("Loader").AddComponent<SceneLoader>();
        }
        loader_->levelName = level;
        loader_->loadAsync = async;
        loader_->loadAdditively = additive;
        return *loader_;
    }
    // Completion results, in order, of the attempts made through Attempt().
    bool Attempt(SceneLoader& loader, const std::string& tag) {
        // The return value and the recorded result are separate: an attempt can return false and
        // still complete with true, as for a scene already on record. The tag is captured by value
        // because the completion may run frames after this call has returned.
        return loader.AttemptLoadLevel(
            [this, tag](bool success) { results_.push_back(tag + (success ? " true" : " false")); });
    }

    // A bundle holding scene `level` at the platform folder of `root`.
    void WriteBundle(const std::filesystem::path& root, const std::string& level,
                     const std::string& objectName) {
        std::filesystem::create_directories(root / "Android");
        std::string error;
        // A failed ASSERT leaves only this helper, and the calling test carries on. The scene
        // names the Crate template, which travels in the same bundle, so a successful load
        // produces both a "Crate" object and one called `objectName`.
        ASSERT_TRUE(platform::SceneBundle::Write(
            (root / "Android" / (level + ".assetbundle")).string(),
            {{"scenes/" + level + ".json",
              R"({"objects": [{"template": "Crate"}, {"name": ")" + objectName + R"("}]})"},
             {"templates/Crate.json", R"({"name": "Crate"})"}},
            error))
            << error;
    }

    // Not owned: the component belongs to its scene object. The pointer can be kept between
    // attempts because this loader survives the single loads it makes.
    SceneLoader* loader_ = nullptr;
    Names results_;
};

TEST_F(SceneLoaderTest, TheRecordKeepsEachSceneOnceMostRecentLast) {
    struct Step {
        const char* scene;
        bool additive;
        Names record;
    };
    // Each step builds on the record left by the one before. Adding B appends it; adding A again
    // moves it from the front to the end instead of listing it twice; repeating A changes nothing;
    // the single load of C replaces the whole record.
    const Step steps[] = {{"A", false, {"A"}},
                          {"B", true, {"A", "B"}},
                          {"A", true, {"B", "A"}},
                          {"A", true, {"B", "A"}},
                          {"C", false, {"C"}}};
    for (const Step& step : steps) {
        SCOPED_TRACE(step.scene);
        SceneLoader& loader = Loader(step.scene, false, step.additive);
        // Steps three and four ask for A while it is on record. Without this flag such an attempt
        // would complete at once without loading and would return false.
        loader.forceLoadIfAlreadyLoaded = true;
        EXPECT_TRUE(Attempt(loader, step.scene));
        EXPECT_EQ(SceneLoader::LoadedSceneNames(), step.record);
    }
    EXPECT_EQ(SceneLoader::_pLastLoadedSceneName(), "C");
    EXPECT_TRUE(SceneLoader::IsSceneLoadedLast("C"));
    EXPECT_FALSE(SceneLoader::IsSceneLoaded("A"));
    EXPECT_TRUE(Has("In C"));
    EXPECT_FALSE(Has("In A"));
    // The loader survives the loads it makes.
    EXPECT_TRUE(Has("Loader"));
    EXPECT_EQ(results_, (Names{"A true", "B true", "A true", "A true", "C true"}));
}

TEST_F(SceneLoaderTest, AnAsynchronousAttemptWaitsTwoEndsOfFrameThenLoadsAcrossFrames) {
    SceneLoader& loader = Loader("A", true);
    EXPECT_TRUE(Attempt(loader, "A"));
    // The end of frame 1 counts the first wait, the end of frame 2 the second and starts the load.
    Frames(1);
    EXPECT_FALSE(loader.isLoading());
    EXPECT_EQ(loader._pLoadingProgress(), 0.f);
    Frames(1);
    EXPECT_TRUE(loader.isLoading());
    EXPECT_EQ(loader._pLoadingProgress(), 0.f);
    // Half progress is reported while the scene's objects do not exist yet. They appear in the
    // next frame, the same one that runs the completion and clears levelLoader.
    Frames(1);
    EXPECT_TRUE(loader.isLoading());
    EXPECT_EQ(loader._pLoadingProgress(), 0.5f);
    EXPECT_FALSE(Has("In A"));
    EXPECT_TRUE(results_.empty());
    Frames(1);
    EXPECT_EQ(results_, Names{"A true"});
    EXPECT_TRUE(Has("In A"));
    EXPECT_FALSE(loader.isLoading());
    EXPECT_EQ(loader.levelLoader, nullptr);
    EXPECT_EQ(SceneLoader::LoadedSceneNames(), Names{"A"});
}

TEST_F(SceneLoaderTest, ARecordedSceneCompletesAtOnceWithoutLoading) {
    // Puts A on record without loading it, so the world holds no "In A" and a real load would
    // show.
    SceneLoader::SetLoadedScene("A");
    SceneLoader& loader = Loader("A", true);
    // False means that no load was started, yet the callback has already run with true before any
    // frame passes.
    EXPECT_FALSE(Attempt(loader, "A"));
    EXPECT_EQ(results_, Names{"A true"});
    // An asynchronous load takes four frames in all, so five are enough to expose one that was
    // started by mistake.
    Frames(5);
    EXPECT_FALSE(Has("In A"));
}

TEST_F(SceneLoaderTest, OnlyTheCurrentAttemptLoadsRecordsAndCompletes) {
    SceneLoader& loader = Loader("A", true);
    Attempt(loader, "A");
    // One frame leaves the first attempt between its two waits, before its load has begun.
    Frames(1);
    loader.levelName = "B";
    Attempt(loader, "B");
    // The replaced attempt is completed with false inside the second Attempt() call, not on a
    // later frame, so each attempt still gets exactly one result.
    EXPECT_EQ(results_, Names{"A false"});
    Frames(10);
    EXPECT_EQ(results_, (Names{"A false", "B true"}));
    EXPECT_FALSE(Has("In A"));
    EXPECT_TRUE(Has("In B"));
    EXPECT_EQ(SceneLoader::LoadedSceneNames(), Names{"B"});

    // Superseded while its load runs: the old load may finish, but it records and completes nothing.
    loader.levelName = "C";
    loader.forceLoadIfAlreadyLoaded = true;
    Attempt(loader, "C");
    // Two frames of waiting and one of loading put C in the middle of its load, which the next
    // assertion confirms before it is replaced.
    Frames(3);
    ASSERT_TRUE(loader.isLoading());
    loader.levelName = "A";
    // Additive, so the record must keep B and gain A. If the abandoned load of C still wrote to
    // the record, the final list would differ from {"B", "A"}.
    loader.loadAdditively = true;
    Attempt(loader, "A2");
    Frames(10);
    EXPECT_EQ(results_, (Names{"A false", "B true", "C false", "A2 true"}));
    EXPECT_EQ(SceneLoader::LoadedSceneNames(), (Names{"B", "A"}));
}

TEST_F(SceneLoaderTest, AttemptsThatCannotLoadCompleteWithFalseAndRecordNothing) {
    struct Case {
        const char* name;
        std::string level;
        bool async;
        bool bundle;
        bool returns;
    };
    // `returns` separates attempts that start and then fail (true) from those refused up front
    // (false): names with a path separator or a NUL, and a bundle that cannot be found. The NUL
    // case passes its length of 3 because a plain literal would end at the NUL and become "A", a
    // scene that exists.
    const Case cases[] = {
        {"unknown scene at once", "Nowhere", false, false, true},
        {"unknown scene across frames", "Nowhere", true, false, true},
        {"parent folder", "../A", true, false, false},
        {"slash", "x/A", false, false, false},
        {"backslash", "x\\A", false, false, false},
        {"NUL", std::string("A\0x", 3), true, false, false},
        {"missing bundle", "NoBundle", true, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        results_.clear();
        SceneLoader& loader = Loader(c.level, c.async);
        // Set on every pass, since the loader is shared and would otherwise keep the previous
        // case's value.
        loader.assetbundle = c.bundle;
        EXPECT_EQ(Attempt(loader, "x"), c.returns);
        // Longer than a full asynchronous load, so a second completion or a late entry in the
        // record would be caught as well.
        Frames(6);
        EXPECT_EQ(results_, Names{"x false"});
        EXPECT_TRUE(SceneLoader::LoadedSceneNames().empty());
    }
}

TEST_F(SceneLoaderTest, BundlesLoadFromStreamingAssetsOrPersistentData) {
    // Each level exists under one root only, so loading both shows that both folders are looked
    // in.
    WriteBundle(streamingFolder(), "Cave", "Streamed cave");
    WriteBundle(dataFolder(), "Mine", "Saved mine");
    for (const auto& [level, object] :
         {std::pair{"Cave", "Streamed cave"}, std::pair{"Mine", "Saved mine"}}) {
        SCOPED_TRACE(level);
        results_.clear();
        // Even with loadAsync off, the bundle comes through the download queue, so the result has
        // to be waited for across frames.
        SceneLoader& loader = Loader(level, false);
        loader.assetbundle = true;
        ASSERT_TRUE(Attempt(loader, level));
        ASSERT_TRUE(RunUntil([&] { return !results_.empty(); }));
        EXPECT_EQ(results_, Names{std::string(level) + " true"});
        EXPECT_TRUE(Has(object));
        EXPECT_TRUE(Has("Crate"));
        EXPECT_EQ(SceneLoader::LoadedSceneNames(), Names{level});
    }
    // The bundle was released after its scene loaded.
    EXPECT_EQ(platform::SceneBundle::FindOpenWithScene("Mine"), nullptr);
}

TEST_F(SceneLoaderTest, BadBundlesCompleteWithFalse) {
    std::filesystem::create_directories(streamingFolder() / "Android");
    std::ofstream(streamingFolder() / "Android" / "Junk.assetbundle") << "not a zip";
    WriteBundle(streamingFolder(), "Other", "x");
    // Renaming the file does not change its contents: Wrong.assetbundle opens as a bundle but
    // holds scenes/Other.json and no scene called Wrong.
    std::filesystem::rename(streamingFolder() / "Android" / "Other.assetbundle",
                            streamingFolder() / "Android" / "Wrong.assetbundle");
    // A well-formed bundle that fails only because its case below lowers the limit to 16 bytes.
    WriteBundle(streamingFolder(), "Big", "x");
    struct Case {
        const char* level;
        std::int64_t maxBytes;
        bool returns;
    };
    // All three attempts return true because the files are there to be requested. The fault shows
    // only once the contents arrive, so it is reported through the callback and the error log.
    const Case cases[] = {{"Junk", SceneLoader::DEFAULT_MAX_BUNDLE_BYTES, true},
                          {"Wrong", SceneLoader::DEFAULT_MAX_BUNDLE_BYTES, true},
                          {"Big", 16, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        results_.clear();
        log_.Clear();
        SceneLoader& loader = Loader(c.level, true);
        loader.assetbundle = true;
        loader._maxBundleBytes = c.maxBytes;
        EXPECT_EQ(Attempt(loader, c.level), c.returns);
        ASSERT_TRUE(RunUntil([&] { return !results_.empty(); }));
        EXPECT_EQ(results_, Names{std::string(c.level) + " false"});
        EXPECT_FALSE(log_.Errors().empty());
        EXPECT_TRUE(SceneLoader::LoadedSceneNames().empty());
    }
}

TEST_F(SceneLoaderTest, AsAStartUpTargetTheJobEndsWhenTheAttemptDoes) {
    SceneLoader& missing = Loader("NoBundle", true);
    missing.assetbundle = true;
    // The start-up hooks are called directly, with no InitialisationFacade to drive them.
    missing.OnStartInitialising();
    // The missing bundle is refused at once, so the very first poll is FINISHED: a target that
    // cannot load must not hold up start-up.
    EXPECT_EQ(missing.OnUpdateInitialising(), InitialisationState::FINISHED);

    SceneLoader& loader = Loader("B", true);
    // Loader() returned the same component as before, so the bundle flag from the first half has
    // to be turned off.
    loader.assetbundle = false;
    loader.OnStartInitialising();
    EXPECT_EQ(loader.OnUpdateInitialising(), InitialisationState::INITIALISING);
    Frames(5);
    EXPECT_EQ(loader.OnUpdateInitialising(), InitialisationState::FINISHED);
    EXPECT_TRUE(Has("In B"));
}

TEST_F(SceneLoaderTest, DefaultLoaderLoadsClearsAndReloads) {
    int calls = 0;
    auto counted = [&] { ++calls; };
    // These refused calls return false and do not create the shared instance. The count of 1 after
    // the first real load also shows that none of them ran the callback.
    EXPECT_FALSE(DefaultSceneLoader::LoadLevel(std::nullopt, true, false, false, counted, false));
    EXPECT_FALSE(DefaultSceneLoader::LoadLevel(std::string(""), true, false, false, counted, false));
    EXPECT_FALSE(DefaultSceneLoader::ReloadLevel(counted, false));
    EXPECT_EQ(DefaultSceneLoader::_pInstance(), nullptr);

    EXPECT_TRUE(DefaultSceneLoader::LoadLevel(std::string("A"), false, false, false, counted, false));
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(Has("DefaultSceneLoader"));
    EXPECT_TRUE(DefaultSceneLoader::ReloadLevel(counted, false));
    Frames(5);
    EXPECT_EQ(calls, 2);
    // Clearing is itself a single load, which replaces A and leaves "Empty" as the only entry on
    // record. The loader's own object survives it.
    EXPECT_TRUE(DefaultSceneLoader::ClearScene(false, counted));
    EXPECT_EQ(calls, 3);
    EXPECT_FALSE(Has("In A"));
    EXPECT_TRUE(Has("DefaultSceneLoader"));
    EXPECT_EQ(SceneLoader::LoadedSceneNames(), Names{"Empty"});
}

TEST_F(SceneLoaderTest, WaitingForSceneInitHoldsTheCompletionUntilItsJobsFinish) {
    platform::SceneObject& init = platform::SceneObject::Create("Init");
    init.AddComponent<InitialisationFacade>();
    // The single load of Slow would otherwise destroy the facade that has to run the new scene's
    // jobs.
    platform::DontDestroyOnLoad(init);
    Frames(2);
    // The facade must be done with its own first run, so that the wait measured below can only
    // come from the job in Slow.
    ASSERT_TRUE(InitialisationFacade::_pInstance()->_pHasFinished());
    WriteScene(
        "Slow",
        R"({"objects": [{"name": "Job", "components": [{"type": "SlowInit", "fields": {"_updates": 4}}]}]})");
    int calls = 0;
    auto counted = [&] { ++calls; };
    // The load blocks, so "Job" exists as soon as the call returns, while the callback is held
    // back until the job has finished.
    ASSERT_TRUE(DefaultSceneLoader::LoadLevel(std::string("Slow"), false, false, false, counted, true));
    ASSERT_TRUE(Has("Job"));
    EXPECT_EQ(calls, 0);
    int frames = 0;
    // The limit of 20 turns a lost completion into a failed check instead of an endless loop. The
    // job starts at 4 and finishes on its fourth poll, hence at least 4 frames.
    while (calls == 0 && frames < 20) {
        Frames(1);
        ++frames;
    }
    EXPECT_EQ(calls, 1);
    EXPECT_GE(frames, 4);
    // Further frames show that the completion is not repeated.
    Frames(5);
    EXPECT_EQ(calls, 1);
}

}  // namespace

namespace {

// With the game paused (time scale 0) the settling wait after unloading unused assets still
// ends: it counts real time. The blocking path finishes that unload across frames too.
TEST_F(SceneLoaderTest, ClearingResourcesFinishesAcrossFramesEvenWithTheGamePaused) {
    // The time scale is shared state that outlasts the loader, so it is set back to 1 at the end.
    platform::Time::timeScale(0);
    for (bool async : {true, false}) {
        SCOPED_TRACE(async ? "async" : "blocking");
        results_.clear();
        // The two passes use different scenes: a second attempt at A would find it on record and
        // complete without loading or clearing anything.
        SceneLoader& loader = Loader(async ? "A" : "B", async);
        loader._isClearResourcesOnLoadComplete = true;
        EXPECT_TRUE(Attempt(loader, "x"));
        // Holds for the blocking pass too: its scene is loaded, but the completion waits for the
        // clean-up.
        EXPECT_TRUE(results_.empty());
        Frames(20, 0.02);
        EXPECT_EQ(results_, Names{"x true"});
    }
    platform::Time::timeScale(1);
}

}  // namespace

namespace {

// A loader that does not survive scene loads is destroyed by its own single load.
TEST_F(SceneLoaderTest, ALoaderThatIsUnloadedByItsOwnLoadStillCompletes) {
    platform::SceneObject& object = platform::SceneObject::Create("Short-lived");
    // Kept inactive while the flag is changed, so the loader is first activated with
    // _dontDestroyOnLoad already false.
    object.SetActive(false);
    auto& loader = object.AddComponent<SceneLoader>();
    loader._dontDestroyOnLoad = false;
    object.SetActive(true);
    loader.levelName = "A";
    loader.loadAsync = false;
    // The load destroys the loader during this call, so `loader` and `object` must not be used
    // afterwards. The callback captures the fixture, not the loader, and can still run.
    EXPECT_TRUE(Attempt(loader, "A"));
    EXPECT_EQ(results_, Names{"A true"});
    EXPECT_FALSE(Has("Short-lived"));
    EXPECT_EQ(SceneLoader::LoadedSceneNames(), Names{"A"});
}

}  // namespace

namespace {

// Once the download queue is gone for the run, a bundle request cannot go out.
TEST_F(SceneLoaderTest, ABundleRequestThatNeverGoesOutCompletesWithFalse) {
    // The bundle itself is good, so the failure can only come from the missing queue.
    WriteBundle(streamingFolder(), "Cave", "Streamed cave");
    GlobalDownloadQueue* queue = GlobalDownloadQueue::_pInstance();
    ASSERT_NE(queue, nullptr);
    platform::DestroyImmediate(queue->sceneObject());
    ASSERT_EQ(GlobalDownloadQueue::_pInstance(), nullptr);
    SceneLoader& loader = Loader("Cave", true);
    loader.assetbundle = true;
    // The file is found and the attempt accepted, hence true; that the request cannot go out is
    // reported through the callback within the next frames.
    EXPECT_TRUE(Attempt(loader, "Cave"));
    Frames(3);
    EXPECT_EQ(results_, Names{"Cave false"});
    EXPECT_FALSE(Has("Streamed cave"));
}

}  // namespace
