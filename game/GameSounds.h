#pragma once
// The game's sounds beyond the pickaxe's hits: a tick for each coin the forge pays, a pick-up
// blip for each chunk collected, the upgrade chime, the TNT fuse on a throw and the boom of each
// charge that goes off, and the fanfare of a completed level. It watches the game's state from
// frame to frame (money, carried ore, power, TNT, charges, the level) and plays one-shots on its
// audio source; it changes nothing in the game.

#include <cstdint>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Ref.h"
#include "platform/core/Reflection.h"
#include "platform/scene/Component.h"

class GameSounds : public platform::Component {
    VELM_OBJECT(GameSounds, platform::Component)

  public:
    static constexpr const char* LOG_TAG = "[GameSounds] ";

    platform::Ref<platform::AudioSource> _source;
    platform::Ref<platform::AudioClip> _coin;
    platform::Ref<platform::AudioClip> _pickup;
    platform::Ref<platform::AudioClip> _upgrade;
    platform::Ref<platform::AudioClip> _fuse;
    platform::Ref<platform::AudioClip> _boom;
    platform::Ref<platform::AudioClip> _fanfare;
    // Several coins landing in one frame tick once; ticks closer than this are merged.
    float _minTickInterval = 0.06f;

    void OnUpdate() override;

  private:
    void Play(const platform::Ref<platform::AudioClip>& clip, float volumeScale = 1);
    void ListenForBooms();

    bool primed_ = false;
    float lastMoney_ = 0;
    int lastCarried_ = 0;
    float lastPower_ = 0;
    int lastTnt_ = 0;
    bool lastComplete_ = false;
    float lastTickTime_ = -1e9f;
    float listenBoomsUntil_ = -1e9f;
    // The ids of the charges in play at the last look, and the next look's (kept to reuse its memory).
    std::vector<std::int64_t> chargesOut_;
    std::vector<std::int64_t> chargesInPlay_;
    // Each frame reads the saved values: a missing controller is reported once.
    bool reportedNoCurrency_ = false;
    bool reportedNoUpgrades_ = false;
};
