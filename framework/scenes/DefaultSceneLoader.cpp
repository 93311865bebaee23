/*
 * Runs scene loads through one lazily made SceneLoader, kept on an object that survives scene
 * changes. Clearing and reloading are LoadLevel calls with fixed settings. The settings are
 * written to the shared loader before each attempt, so a new call replaces those of the one
 * before.
 */
#include "framework/scenes/DefaultSceneLoader.h"

#include <memory>
#include <utility>

#include "framework/core/InitialisationFacade.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/World.h"

void DefaultSceneLoader::CheckCreateInstance() {
    if (_instance) return;
    platform::SceneObject& object = platform::SceneObject::Create("DefaultSceneLoader");
    platform::DontDestroyOnLoad(object);
    _instance = platform::Ref<SceneLoader>(&object.AddComponent<SceneLoader>());
}

bool DefaultSceneLoader::LoadLevel(const std::optional<std::string>& sceneName, bool isAsync, bool isAdditive,
                                   bool isReload, OnComplete onComplete, bool isWaitForSceneInit) {
    if (!sceneName || sceneName->empty()) return false;
    CheckCreateInstance();
    SceneLoader& loader = *_instance;
    loader.levelName = *sceneName;
    loader.assetbundle = false;
    loader.forceLoadIfAlreadyLoaded = isReload;
    loader.loadAdditively = isAdditive;
    loader.loadAsync = isAsync;
    return loader.AttemptLoadLevel([onComplete = std::move(onComplete), isWaitForSceneInit](bool success) {
        if (!onComplete) return;
        // Looked up when the load ends, not when it is requested, so it is the facade that exists
        // by then. A failed load completes at once too, as does one with no facade or with its
        // jobs already finished.
        InitialisationFacade* facade =
            InitialisationFacade::_pExists() ? InitialisationFacade::_pInstance() : nullptr;
        if (!isWaitForSceneInit || !success || facade == nullptr || facade->_pHasFinished()) {
            onComplete();
            return;
        }
        // One-shot: the facade drops its subscribers after raising.
        auto call = std::make_shared<OnComplete>(onComplete);
        facade->_pOnFinished().Add(platform::Delegate<void()>([call] { (*call)(); }));
    });
}

bool DefaultSceneLoader::ClearScene(bool isAsync, OnComplete onComplete) {
    return LoadLevel(std::string(platform::SceneManager::EMPTY_SCENE), isAsync, false, false,
                     std::move(onComplete), false);
}

bool DefaultSceneLoader::ReloadLevel(OnComplete onComplete, bool isWaitForSceneInit) {
    const std::optional<std::string> last = SceneLoader::_pLastLoadedSceneName();
    if (!last) return false;
    // The last scene is in the record by definition, so without the reload flag the loader would
    // skip it.
    return LoadLevel(last, true, false, true, std::move(onComplete), isWaitForSceneInit);
}
