#pragma once
// A static front end with one scene loader of its own: load a named scene, clear the world
// (the scene "Empty"), reload the last scene, optionally holding the completion back until the
// start-up jobs of the new scene have finished.

#include <functional>
#include <optional>
#include <string>

#include "framework/scenes/SceneLoader.h"
#include "platform/core/Ref.h"

class DefaultSceneLoader {
  public:
    static constexpr const char* LOG_TAG = "[DefaultSceneLoader] ";
    using OnComplete = std::function<void()>;

    static bool LoadLevel(const std::optional<std::string>& sceneName, bool isAsync, bool isAdditive,
                          bool isReload, OnComplete onComplete, bool isWaitForSceneInit);
    static bool ClearScene(bool isAsync, OnComplete onComplete);
    static bool ReloadLevel(OnComplete onComplete, bool isWaitForSceneInit);
    static void CheckCreateInstance();
    static SceneLoader* _pInstance() { return _instance.get(); }

  private:
    static inline platform::Ref<SceneLoader> _instance;
};
