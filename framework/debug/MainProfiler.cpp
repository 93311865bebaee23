/*
 * Keeps the shared profiler in a static reference: `_pInstance` fills it when needed, and a
 * registered static reset empties it so that the next call makes another.
 */
#include "framework/debug/MainProfiler.h"

#include "platform/core/StaticReset.h"
#include "platform/scene/World.h"

namespace VelmEngine {

void MainProfiler::Reflect(platform::TypeBuilder<MainProfiler>&) {}
VELM_DEFINE_TYPE(MainProfiler, "VelmEngine.MainProfiler")

const bool MainProfiler::staticsResetRegistered_ = platform::StaticReset::Register([] { _instance.Reset(); });

MainProfiler* MainProfiler::_pInstance() {
    EnsureInstance(_instance);
    platform::DontDestroyOnLoad(_instance->sceneObject());
    return _instance.get();
}

}  // namespace VelmEngine
