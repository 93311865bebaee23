/*
 * Keeps a shared list of components and, whenever one is enabled, disabled or destroyed, chooses
 * again and switches the audio listeners to match. OnAwake looks up the listener and registers the
 * component, so it has to run before a refresh can consider that component.
 */
#include "framework/core/AudioListenerPriority.h"

#include <algorithm>

#include "platform/core/StaticReset.h"
#include "platform/scene/SceneObject.h"

const bool AudioListenerPriority::_resetRegistered = platform::StaticReset::Register([] {
    _instances.clear();
    _noRefreshCounter = 0;
});

// Registering twice has no effect, so a component keeps its first place in the list, which decides
// between equal priorities.
void AudioListenerPriority::RegisterInstance(AudioListenerPriority& listener) {
    const platform::Ref<AudioListenerPriority> ref(listener);
    if (std::find(_instances.begin(), _instances.end(), ref) == _instances.end()) _instances.push_back(ref);
}

void AudioListenerPriority::UnregisterInstance(AudioListenerPriority& listener) {
    const platform::Ref<AudioListenerPriority> ref(listener);
    const auto found = std::find(_instances.begin(), _instances.end(), ref);
    if (found != _instances.end()) _instances.erase(found);
}

void AudioListenerPriority::RefreshEnabledInstance() {
    // Switching a listener may lead back here through engine hooks; the counter makes such a
    // nested refresh return at once.
    if (_noRefreshCounter > 0) return;
    AudioListenerPriority* chosen = nullptr;
    for (const auto& ref : _instances) {
        AudioListenerPriority* candidate = ref.get();
        if (candidate == nullptr || !candidate->enabled() || !candidate->sceneObject().activeInHierarchy())
            continue;
        // Strictly greater keeps the earlier of equals: priorities 1, 5, 5 choose the second
        // component.
        if (chosen == nullptr || candidate->_priority > chosen->_priority) chosen = candidate;
    }
    ++_noRefreshCounter;
    // A copy: switching listeners runs engine hooks.
    const auto instances = _instances;
    // Switched on before the others go off, so the change does not pass through a moment with all
    // of them off.
    if (chosen != nullptr) chosen->SetListenerEnabled(true);
    for (const auto& ref : instances)
        if (AudioListenerPriority* other = ref.get(); other != nullptr && other != chosen)
            other->SetListenerEnabled(false);
    --_noRefreshCounter;
}

void AudioListenerPriority::SetListenerEnabled(bool enabled) {
    if (platform::AudioListener* listener = _listener.get()) listener->enabled(enabled);
}

void AudioListenerPriority::OnAwake() {
    (void)_resetRegistered;
    _listener = platform::Ref<platform::AudioListener>(GetComponent<platform::AudioListener>());
    RegisterInstance(*this);
}

void AudioListenerPriority::OnEnable() {
    RefreshEnabledInstance();
}
void AudioListenerPriority::OnDisable() {
    RefreshEnabledInstance();
}

void AudioListenerPriority::OnDestroyed() {
    UnregisterInstance(*this);
    // Otherwise a destroyed chosen one would leave every listener off until the next change.
    RefreshEnabledInstance();
}

void AudioListenerPriority::Reflect(platform::TypeBuilder<AudioListenerPriority>& type) {
    type.Field("_priority", &AudioListenerPriority::_priority);
}
VELM_DEFINE_TYPE(AudioListenerPriority, "AudioListenerPriority")
