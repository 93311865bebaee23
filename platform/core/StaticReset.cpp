/*
 * Keeps one process-wide list of reset callbacks behind a mutex.
 */
#include "platform/core/StaticReset.h"

#include <mutex>
#include <vector>

namespace platform {

namespace {
struct Registry {
    std::mutex mutex;
    std::vector<std::function<void()>> resets;
};
Registry& registry() {
    // Built on first use, so statics in other files can register during their own initialisation.
    static Registry r;
    return r;
}
}  // namespace

bool StaticReset::Register(std::function<void()> reset) {
    std::lock_guard lock(registry().mutex);
    registry().resets.push_back(std::move(reset));
    return true;
}

void StaticReset::ResetAll() {
    // Running a copy, unlocked, lets a reset call Register without deadlock.
    std::vector<std::function<void()>> copy;
    {
        std::lock_guard lock(registry().mutex);
        copy = registry().resets;
    }
    for (auto it = copy.rbegin(); it != copy.rend(); ++it)
        (*it)();
}

}  // namespace platform
