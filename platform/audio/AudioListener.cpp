/*
 * Keeps the enabled listeners in the order they were switched on and hears through the last.
 * Enabling appends, disabling removes, and queries first drop Refs whose listener is gone, so the
 * back of the list is a live one. With A on and then B, B is heard; once B goes off, A is again.
 */
#include "platform/audio/AudioListener.h"

#include <algorithm>
#include <string>

#include "platform/core/Log.h"
#include "platform/core/StaticReset.h"

namespace platform {

std::vector<Ref<AudioListener>>& AudioListener::Enabled() {
    static std::vector<Ref<AudioListener>> enabled;
    return enabled;
}

const bool AudioListener::resetRegistered_ = StaticReset::Register([] { Enabled().clear(); });

void AudioListener::Prune() {
    auto& enabled = Enabled();
    enabled.erase(
        std::remove_if(enabled.begin(), enabled.end(), [](const Ref<AudioListener>& l) { return !l; }),
        enabled.end());
}

AudioListener* AudioListener::active() {
    Prune();
    auto& enabled = Enabled();
    return enabled.empty() ? nullptr : enabled.back().get();
}

int AudioListener::enabledCount() {
    Prune();
    return static_cast<int>(Enabled().size());
}

void AudioListener::OnEnable() {
    (void)resetRegistered_;
    // Dead entries must go before the count below, or they would set off the warning.
    Prune();
    auto& enabled = Enabled();
    const Ref<AudioListener> self(this);
    // A listener already in the list keeps its place and is not added twice.
    if (std::find(enabled.begin(), enabled.end(), self) == enabled.end()) enabled.push_back(self);
    if (enabled.size() > 1)
        Log::Warning(LOG_TAG,
                     "There are " + std::to_string(enabled.size()) +
                         " audio listeners on; only the last one switched on is heard.",
                     this);
}

void AudioListener::OnDisable() {
    auto& enabled = Enabled();
    const Ref<AudioListener> self(this);
    enabled.erase(std::remove(enabled.begin(), enabled.end(), self), enabled.end());
}

void AudioListener::Reflect(TypeBuilder<AudioListener>&) {}
VELM_DEFINE_TYPE(AudioListener, "Velm.AudioListener")

}  // namespace platform
