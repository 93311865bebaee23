#pragma once
// The ears of the scene: where sound is heard from. The engine hears through one listener at a
// time; when several are on, the one switched on last is used and a warning says so.

#include <vector>

#include "platform/core/Ref.h"
#include "platform/scene/Component.h"

namespace platform {

class AudioListener : public Component {
    VELM_OBJECT(AudioListener, Component)

  public:
    static constexpr const char* LOG_TAG = "[AudioListener] ";

    // The listener heard through: on, on an active object, switched on last; null when none is.
    static AudioListener* active();
    // How many listeners are on now.
    static int enabledCount();

    void OnEnable() override;
    void OnDisable() override;

  private:
    static void Prune();
    // The listeners that are on, in the order they were switched on.
    static std::vector<Ref<AudioListener>>& Enabled();
    static const bool resetRegistered_;
};

}  // namespace platform
