#pragma once
// Beside an audio listener: of all these components that are enabled and on active objects, only
// the one with the highest priority (the first registered of equals) keeps its listener on, so at
// most one of these listeners is on as cameras and scenes come and go.

#include <vector>

#include "platform/audio/AudioListener.h"
#include "platform/core/Ref.h"
#include "platform/scene/Component.h"

class AudioListenerPriority : public platform::Component {
    VELM_OBJECT(AudioListenerPriority, platform::Component)

  public:
    static constexpr const char* LOG_TAG = "[AudioListenerPriority] ";

    int _priority = 0;

    static void RegisterInstance(AudioListenerPriority& listener);
    static void UnregisterInstance(AudioListenerPriority& listener);
    static void RefreshEnabledInstance();

    void SetListenerEnabled(bool enabled);
    platform::AudioListener* _pListener() const { return _listener.get(); }

    void OnAwake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroyed() override;

  private:
    static inline std::vector<platform::Ref<AudioListenerPriority>> _instances;
    // Above 0 while a refresh applies its choice.
    static inline int _noRefreshCounter = 0;
    static const bool _resetRegistered;

    platform::Ref<platform::AudioListener> _listener;
};
