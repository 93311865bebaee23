#pragma once
// Plays clips on its object: one main clip (Play, Stop, loop) and any number of one-shots on top,
// all under the source's volume, pitch and mute, which apply at once to whatever is playing.
// Plays through AudioSystem::current(); without one it stays quiet.

#include <cstdint>

#include "platform/audio/AudioClip.h"
#include "platform/scene/Component.h"

namespace platform {

class AudioSource : public Component {
    VELM_OBJECT(AudioSource, Component)

  public:
    static constexpr const char* LOG_TAG = "[AudioSource] ";

    AudioClip* clip() const { return clip_.get(); }
    void clip(AudioClip* value) { clip_ = Ref<AudioClip>(value); }
    // 0..1
    float volume() const { return volume_; }
    void volume(float value);
    // 1 is the clip's own speed and pitch; 0..3.
    float pitch() const { return pitch_; }
    void pitch(float value);
    bool loop() const { return loop_; }
    void loop(bool value);
    bool mute() const { return mute_; }
    void mute(bool value);
    bool playOnAwake() const { return playOnAwake_; }
    void playOnAwake(bool value) { playOnAwake_ = value; }

    // Plays `clip` from its start, replacing the main clip already playing (not the one-shots).
    void Play();
    // Plays `oneShot` once on top of whatever plays, at `volumeScale` × volume.
    void PlayOneShot(AudioClip* oneShot, float volumeScale = 1);
    // Stops the main clip and the one-shots.
    void Stop();
    // The main clip or a one-shot is playing.
    bool isPlaying() const;

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroyed() override;

  private:
    // This source's id in the current system's mixer, made on first use; 0 without a system.
    int SourceId();
    void PushSettings();

    Ref<AudioClip> clip_;
    float volume_ = 1;
    float pitch_ = 1;
    bool loop_ = false;
    bool mute_ = false;
    bool playOnAwake_ = true;
    int sourceId_ = 0;
    std::uint64_t systemSerial_ = 0;
    bool warnedNullOneShot_ = false;
};

}  // namespace platform
