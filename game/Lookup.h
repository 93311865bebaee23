#pragma once
// Finding another area's component through its static instance, which may be missing (in a test
// scene, or while no level is loaded). A caller that runs every frame reports the missing one
// once, through its own flag, rather than flooding the log.

#include <string>

#include "game/Player.h"
#include "platform/core/Log.h"
#include "platform/scene/Component.h"

// `found`, or null; when null, tag + warning is logged as a warning the first time `warned`
// sees it missing.
template <class T>
T* WarnOnceIfMissing(T* found, bool& warned, const char* tag, const char* warning,
                     const platform::Component& context) {
    if (found != nullptr) return found;
    if (!warned) {
        warned = true;
        platform::Log::Warning(tag, warning, &context);
    }
    return nullptr;
}

// The miner's transform, or null while there is no miner.
inline const platform::Transform* MinerTransform(bool& warned, const char* tag, const char* warning,
                                                 const platform::Component& context) {
    const PlayerController* miner =
        WarnOnceIfMissing(PlayerController::_pInstance(), warned, tag, warning, context);
    return miner != nullptr ? &miner->transform() : nullptr;
}
