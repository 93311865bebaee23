/*
 * Loads one scene per attempt, either by name or out of a bundle file fetched through the download
 * queue, and keeps a shared record of loaded scene names with the latest last. AttemptLoadLevel
 * checks the name, the record and the files, then hands over to a blocking load or to routines
 * that run across frames. Each attempt takes a new generation number, and routines compare theirs
 * after waiting, so an older one does not complete a newer attempt. Successful loads normally end
 * in PostLoad, which updates the record and then runs the completion action.
 */
#include "framework/scenes/SceneLoader.h"

#include <filesystem>
#include <system_error>
#include <utility>

#include "framework/web/DownloadRequest.h"
#include "framework/web/GlobalDownloadQueue.h"
#include "platform/core/Log.h"
#include "platform/core/StaticReset.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/World.h"
#include "platform/web/AppPaths.h"

namespace {

const bool kResetRegistered = platform::StaticReset::Register([] { SceneLoader::CheckInitLoadedScenes(); });

std::string LocalFileUrl(const std::string& path) {
    if (path.empty()) return "file:///";
    if (path.front() == '/') return "file://" + path;
    return "file:///" + path;
}

bool FileExists(const std::string& path) {
    // The error_code overload reports trouble by returning false instead of throwing; a directory
    // also counts as no file.
    std::error_code ec;
    return std::filesystem::is_regular_file(path, ec);
}

}  // namespace

void SceneLoader::Reflect(platform::TypeBuilder<SceneLoader>& type) {
    (void)kResetRegistered;
    type.Field("levelName", &SceneLoader::levelName)
        .Field("assetbundle", &SceneLoader::assetbundle)
        .Field("forceLoadIfAlreadyLoaded", &SceneLoader::forceLoadIfAlreadyLoaded)
        .Field("loadAdditively", &SceneLoader::loadAdditively)
        .Field("loadAsync", &SceneLoader::loadAsync)
        .Field("_isClearResourcesOnLoadComplete", &SceneLoader::_isClearResourcesOnLoadComplete)
        .Field("_dontDestroyOnLoad", &SceneLoader::_dontDestroyOnLoad)
        .Field("_maxBundleBytes", &SceneLoader::_maxBundleBytes);
}
VELM_DEFINE_TYPE(SceneLoader, "SceneLoader")

void SceneLoader::OnAwake() {
    if (_dontDestroyOnLoad) platform::DontDestroyOnLoad(sceneObject());
}

// Discards its arguments, so messages passed here appear nowhere; errors that must show go to
// platform::Log::Error.
void SceneLoader::Log(const std::string&, const platform::Object*) {}

bool SceneLoader::IsSafeSceneName(const std::string& sceneName) {
    // The explicit length 3 keeps the NUL character in the set, which would otherwise end the
    // literal early. Any ".." is refused, even inside a name such as "a..b".
    return !sceneName.empty() && sceneName.find_first_of(std::string("/\\\0", 3)) == std::string::npos &&
           sceneName.find("..") == std::string::npos;
}

// ---- The record -------------------------------------------------------------------------------

void SceneLoader::CheckInitLoadedScenes() {
    // Made on first use; the reset for tests starts it afresh.
    _sLoadedSceneNames.emplace();
}

const std::vector<std::string>& SceneLoader::LoadedSceneNames() {
    // Other members reach the record through this call, so it exists before they use it, whatever
    // the order of first use.
    if (!_sLoadedSceneNames) CheckInitLoadedScenes();
    return *_sLoadedSceneNames;
}

std::optional<std::string> SceneLoader::_pLastLoadedSceneName() {
    const std::vector<std::string>& names = LoadedSceneNames();
    if (names.empty()) return std::nullopt;
    return names.back();
}

bool SceneLoader::IsSceneLoaded(const std::string& sceneName) {
    const std::vector<std::string>& names = LoadedSceneNames();
    return std::find(names.begin(), names.end(), sceneName) != names.end();
}

bool SceneLoader::IsSceneLoadedLast(const std::string& sceneName) {
    // With an empty record the left side is none, which equals no string, so the answer is false.
    return _pLastLoadedSceneName() == sceneName;
}

void SceneLoader::SetLoadedScene(const std::string& sceneName) {
    // Called only for its effect: it makes the record if there is none yet, since assigning
    // through an empty optional is undefined.
    LoadedSceneNames();
    *_sLoadedSceneNames = {sceneName};
}

void SceneLoader::AddLoadedScene(const std::string& sceneName) {
    // This check also creates the record, which the lines below rely on. A name already present
    // moves to the end instead of appearing twice: adding A to A, B, C gives B, C, A.
    if (IsSceneLoadedLast(sceneName)) return;
    std::erase(*_sLoadedSceneNames, sceneName);
    _sLoadedSceneNames->push_back(sceneName);
}

// ---- Paths ------------------------------------------------------------------------------------

std::string SceneLoader::streamingFilePath() const {
    // The level name goes straight into the path, so AttemptLoadLevel must check it with
    // IsSafeSceneName before this is used. The name "Town" ends in "/Town.assetbundle".
    return platform::AppPaths::streamingAssetsFolder().string() + "/" + GetPlatformFolder() + "/" +
           levelName + ".assetbundle";
}

std::string SceneLoader::persistantFilePath() const {
    return platform::AppPaths::persistentDataPath() + "/" + GetPlatformFolder() + "/" + levelName +
           ".assetbundle";
}

// ---- Attempts ---------------------------------------------------------------------------------

void SceneLoader::Complete(bool success) {
    // The member is emptied before the call, so an action runs once at most, and one that starts a
    // new attempt does not have its new action wiped afterwards.
    OnLoadComplete action = std::move(_onLoadCompleteAction);
    _onLoadCompleteAction = nullptr;
    if (action) action(success);
}

bool SceneLoader::AttemptLoadLevel(OnLoadComplete onLoadComplete) {
    _delayFrames = DELAY_FRAMES;
    // Raised before the previous action is told of its failure, so routines of the older attempt
    // are already out of date when that action runs.
    const std::uint64_t generation = ++_generation;
    Complete(false);
    _onLoadCompleteAction = std::move(onLoadComplete);
    Log("Attempting to load level [" + levelName + "]", this);
    if (!IsSafeSceneName(levelName)) {
        platform::Log::Error(LOG_TAG, "Refused the scene name '" + levelName + "'", this);
        Complete(false);
        return false;
    }
    // A scene already in the record counts as success for the action, yet the result is false
    // because no load was started. Whenever false is returned, the action has already run.
    if (IsSceneLoaded(levelName) && !forceLoadIfAlreadyLoaded) {
        Complete(true);
        return false;
    }
    if (!assetbundle) {
        LoadLevel(nullptr);
        return true;
    }
    const std::string streaming = streamingFilePath();
    const std::string persistent = persistantFilePath();
    if (!FileExists(streaming) && !FileExists(persistent)) {
        Log("Unable to find scene bundle at path [" + streaming + "]", this);
        Complete(false);
        return false;
    }
    StartRoutine(LoadSceneBundleAsync(generation));
    return true;
}

// The bundle is null for a scene loaded by name alone. The blocking path may run the completion
// action before this returns.
void SceneLoader::LoadLevel(std::shared_ptr<platform::SceneBundle> bundle) {
    if (loadAsync)
        StartRoutine(LoadLevelAsync(std::move(bundle), _generation));
    else
        LoadLevelBlocking(std::move(bundle));
}

void SceneLoader::LoadLevelBlocking(std::shared_ptr<platform::SceneBundle> bundle) {
    const std::uint64_t generation = _generation;
    Log(std::string(loadAdditively ? "Loading scene additively: " : "Loading scene now: ") + levelName, this);
    // A loader that does not survive scene loads is gone once a single load returns: its
    // attempt is completed from here.
    platform::Ref<SceneLoader> self(this);
    // Copies are taken, and the action moved to the stack, because a single load may destroy this
    // object and its members could then no longer be read.
    const std::string name = levelName;
    const bool additive = loadAdditively;
    OnLoadComplete held = std::move(_onLoadCompleteAction);
    _onLoadCompleteAction = nullptr;
    platform::SceneLoadResult loaded = platform::SceneManager::LoadScene(
        name, additive ? platform::LoadSceneMode::Additive : platform::LoadSceneMode::Single);
    // Only locals are touched until `self` has been checked.
    if (bundle) bundle->Unload();
    if (!self) {
        if (loaded.ok()) {
            if (additive)
                AddLoadedScene(name);
            else
                SetLoadedScene(name);
        }
        if (held) held(loaded.ok());
        return;
    }
    // The loader survived, so the action goes back to the member and the rest ends through
    // Complete like the other paths.
    _onLoadCompleteAction = std::move(held);
    if (!loaded.ok()) {
        platform::Log::Error(LOG_TAG, "Could not load the scene '" + levelName + "': " + loaded.FirstError(),
                             this);
        Complete(false);
        return;
    }
    if (_isClearResourcesOnLoadComplete) {
        // Finished across frames, so the engine is not stalled.
        StartRoutine(FinishBlockingLoad(platform::SceneManager::UnloadUnusedAssets(), generation));
        return;
    }
    PostLoad(generation);
}

platform::Routine SceneLoader::FinishBlockingLoad(std::shared_ptr<platform::AsyncOperation> unload,
                                                  std::uint64_t generation) {
    platform::WaitUntil unloaded{[unload] { return unload->isDone(); }};
    co_await unloaded;
    // Another attempt may have started during the wait; it has already failed this one's action,
    // so there is nothing left to complete.
    if (Current(generation)) PostLoad(generation);
}

platform::Routine SceneLoader::LoadLevelAsync(std::shared_ptr<platform::SceneBundle> bundle,
                                              std::uint64_t generation) {
    // The countdown is a member that AttemptLoadLevel resets. With 2 left, the routine waits for
    // two ends of frame before it asks for the scene.
    while (_delayFrames > 0) {
        // A newer attempt owns the countdown.
        if (!Current(generation)) co_return;
        --_delayFrames;
        platform::EndOfFrame endOfFrame;
        co_await endOfFrame;
    }
    if (!Current(generation)) {
        if (bundle) bundle->Unload();
        co_return;
    }
    Log(std::string(loadAdditively ? "Loading scene additively: " : "Loading scene now: ") + levelName, this);
    std::shared_ptr<platform::AsyncOperation> operation = platform::SceneManager::LoadSceneAsync(
        levelName, loadAdditively ? platform::LoadSceneMode::Additive : platform::LoadSceneMode::Single);
    // Published while the load runs. It is cleared below only if it is still this operation, so
    // the entry of a newer load stays.
    levelLoader = operation;
    platform::WaitUntil loaded{[operation] { return operation->isDone(); }};
    co_await loaded;
    // The bundle stays open until the load is done and one more frame has ended. This comes before
    // the failure check, so both outcomes release it.
    if (bundle) {
        platform::EndOfFrame endOfFrame;
        co_await endOfFrame;
        bundle->Unload();
    }
    if (operation->failed()) {
        platform::Log::Error(LOG_TAG, "Could not load the scene '" + levelName + "': " + operation->error(),
                             this);
        if (levelLoader == operation) levelLoader.reset();
        if (Current(generation)) Complete(false);
        co_return;
    }
    if (_isClearResourcesOnLoadComplete) {
        std::shared_ptr<platform::AsyncOperation> unload = platform::SceneManager::UnloadUnusedAssets();
        platform::WaitUntil unloaded{[unload] { return unload->isDone(); }};
        co_await unloaded;
        // Real time is used, so the pause of a tenth of a second does not depend on the game's
        // time scale.
        platform::WaitSecondsRealtime settle{0.1f};
        co_await settle;
    }
    if (levelLoader == operation) levelLoader.reset();
    if (Current(generation)) PostLoad(generation);
}

platform::Routine SceneLoader::LoadSceneBundleAsync(std::uint64_t generation) {
    // The streaming copy wins when both files exist.
    const std::string path = FileExists(streamingFilePath()) ? streamingFilePath() : persistantFilePath();
    std::error_code ec;
    const auto size = std::filesystem::file_size(path, ec);
    // The error must be tested as well as the size: on failure file_size returns the largest
    // unsigned value, which becomes -1 after the cast and would pass the limit. A file of exactly
    // _maxBundleBytes is accepted.
    if (ec || static_cast<std::int64_t>(size) > _maxBundleBytes) {
        platform::Log::Error(LOG_TAG,
                             "Refused the scene bundle '" + path + "': " +
                                 (ec ? std::string("unreadable")
                                     : "larger than " + std::to_string(_maxBundleBytes) + " bytes"),
                             this);
        Complete(false);
        co_return;
    }
    const std::string url = LocalFileUrl(path);
    Log("Retrieving [" + url + "]", this);
    // Read as the URL stands: a local-only request would look for a cache copy named after it.
    auto request = std::make_shared<DownloadRequest_RemoteOnly>();
    request->SetAssetType(EDownloadAssetType::ASSET_BUNDLE);
    request->requestUrl(url);
    _bundleRequest = request;
    GlobalDownloadQueue* queue = GlobalDownloadQueue::_pInstance();
    // A missing queue and a negative result are handled alike: the request was not taken, so
    // waiting for it would never end.
    if (queue == nullptr || queue->Download(request) < 0) {
        Log("Unable to download: " + url, this);
        platform::Log::Error(LOG_TAG, "The download queue did not take the scene bundle '" + path + "'",
                             this);
        _bundleRequest.reset();
        if (Current(generation)) Complete(false);
        co_return;
    }
    // The request is captured by value, so the condition keeps it alive while it is polled. All
    // three end states must be listed, or the routine would wait forever on the one left out.
    platform::WaitUntil ended{[request] {
        const DownloadStatus status = request->_pCurrentStatus();
        return status == DownloadStatus::SUCCEEDED || status == DownloadStatus::FAILED ||
               status == DownloadStatus::ERROR;
    }};
    co_await ended;
    _bundleRequest.reset();
    if (!Current(generation)) co_return;
    std::shared_ptr<platform::AssetBundle> received = request->_pAssetBundle();
    // Filled in beforehand, so the log has a reason even when the download failed and Open is not
    // called.
    std::string error = std::string("not received (") + ::ToString(request->_pCurrentStatus()) + ": " +
                        request->_pErrorString().value_or("no error") + ")";
    std::shared_ptr<platform::SceneBundle> bundle;
    if (request->_pCurrentStatus() == DownloadStatus::SUCCEEDED && received)
        bundle = platform::SceneBundle::Open(received->bytes(), path, error);
    // A readable bundle without the wanted scene is closed and dropped here, which sends it into
    // the failure branch below.
    if (bundle && !bundle->HasScene(levelName)) {
        error = "it holds no scene '" + levelName + "'";
        bundle->Unload();
        bundle.reset();
    }
    if (!bundle) {
        Log("Unable to download: " + url, this);
        platform::Log::Error(LOG_TAG, "Could not read the scene bundle '" + path + "': " + error, this);
        Complete(false);
        co_return;
    }
    // Goes directly to the routine, so a scene from a bundle is loaded across frames whatever
    // loadAsync says.
    StartRoutine(LoadLevelAsync(std::move(bundle), generation));
}

void SceneLoader::PostLoad(std::uint64_t generation) {
    if (!Current(generation)) return;
    // The record is updated before the action runs, so an action that asks for the last loaded
    // scene gets this one.
    if (loadAdditively)
        AddLoadedScene(levelName);
    else
        SetLoadedScene(levelName);
    Log("Scene loading complete. Current level name [" + platform::SceneManager::GetActiveScene().name() +
            "]",
        this);
    Complete(true);
}

void SceneLoader::OnStartInitialising() {
    // Set before the attempt, because a blocking load or an early refusal can run the action
    // inside AttemptLoadLevel; setting it afterwards would overwrite FINISHED. The action holds a
    // Ref, since the loader may be gone when it runs.
    _initialisationState = InitialisationState::INITIALISING;
    platform::Ref<SceneLoader> self(this);
    const bool started = AttemptLoadLevel([self](bool) {
        if (self) self->_initialisationState = InitialisationState::FINISHED;
    });
    if (!started) _initialisationState = InitialisationState::FINISHED;
}
