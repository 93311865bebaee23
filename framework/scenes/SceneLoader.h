#pragma once
// Loads one named scene, built in or from a scene bundle file on the device, alone or
// additively, at once or across frames, then calls the attempt's completion with a success
// flag. A process-wide record keeps the scenes loaded through any loader, oldest first. As an
// InitialisationProxy target it loads its scene as a start-up job.
//
// Mended against the plain reading of the loader's design:
// - each attempt has a generation number; a superseded attempt's routine stops before it loads,
//   and after the load it neither records the scene nor completes anything;
// - a missing bundle, a bundle larger than _maxBundleBytes, a failed bundle read, a request that
//   never went out, an unknown scene and a scene name holding "/", "\", ".." or NUL all complete
//   the attempt with false (nothing waits for ever, nothing is recorded);
// - the bundle read is the very file whose existence was checked: its file:// URL is fetched as
//   it stands, not through a cache copy named after the URL;
// - the 0.1 s wait after unloading unused assets counts real time.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "framework/core/InitialisationProxy.h"
#include "framework/core/InitialisationState.h"
#include "platform/data/SceneBundle.h"
#include "platform/data/SceneManager.h"
#include "platform/scene/Component.h"
#include "platform/scene/Routine.h"

class DownloadRequest;

class SceneLoader : public platform::Component, public InitialisationProxy::ITarget {
    VELM_OBJECT(SceneLoader, platform::Component)

  public:
    static constexpr const char* LOG_TAG = "[SceneLoader] ";
    static constexpr int DELAY_FRAMES = 2;
    static constexpr std::int64_t DEFAULT_MAX_BUNDLE_BYTES = 64ll << 20;
    using OnLoadComplete = std::function<void(bool success)>;

    std::string levelName;
    bool assetbundle = false;
    bool forceLoadIfAlreadyLoaded = false;
    bool loadAdditively = false;
    bool loadAsync = true;
    bool _isClearResourcesOnLoadComplete = false;
    std::shared_ptr<platform::AsyncOperation> levelLoader;
    bool _dontDestroyOnLoad = true;
    int _delayFrames = DELAY_FRAMES;
    InitialisationState _initialisationState = InitialisationState::WAITING_TO_START;
    // Bundle files larger than this are refused.
    std::int64_t _maxBundleBytes = DEFAULT_MAX_BUNDLE_BYTES;

    bool isLoading() const { return levelLoader && !levelLoader->isDone(); }
    float _pLoadingProgress() const { return levelLoader ? levelLoader->progress() : 0.f; }
    static std::optional<std::string> _pLastLoadedSceneName();

    bool AttemptLoadLevel(OnLoadComplete onLoadComplete);
    void LoadLevel(std::shared_ptr<platform::SceneBundle> bundle);
    void LoadLevelBlocking(std::shared_ptr<platform::SceneBundle> bundle);
    platform::Routine LoadLevelAsync(std::shared_ptr<platform::SceneBundle> bundle, std::uint64_t generation);
    platform::Routine LoadSceneBundleAsync(std::uint64_t generation);

    static bool IsSceneLoaded(const std::string& sceneName);
    static bool IsSceneLoadedLast(const std::string& sceneName);
    static void SetLoadedScene(const std::string& sceneName);
    static void AddLoadedScene(const std::string& sceneName);
    static void CheckInitLoadedScenes();
    static const std::vector<std::string>& LoadedSceneNames();

    std::string streamingFilePath() const;
    std::string persistantFilePath() const;
    static std::string GetPlatformFolder() { return "Android"; }
    void UpdateLoadingFeedback() {}

    InitialisationState _pInitialisationState() const override { return _initialisationState; }
    void _pInitialisationState(InitialisationState value) override { _initialisationState = value; }
    void OnStartInitialising() override;
    InitialisationState OnUpdateInitialising() override { return _initialisationState; }

    // Debug hook; prints nothing.
    static void Log(const std::string& message, const platform::Object* o);

    // A name that can become part of a file path safely.
    static bool IsSafeSceneName(const std::string& sceneName);

    void OnAwake() override;

  private:
    void Complete(bool success);
    bool Current(std::uint64_t generation) const { return generation == _generation; }
    void PostLoad(std::uint64_t generation);
    platform::Routine FinishBlockingLoad(std::shared_ptr<platform::AsyncOperation> unload,
                                         std::uint64_t generation);

    OnLoadComplete _onLoadCompleteAction;
    std::uint64_t _generation = 0;
    std::shared_ptr<DownloadRequest> _bundleRequest;
    static inline std::optional<std::vector<std::string>> _sLoadedSceneNames;
};
