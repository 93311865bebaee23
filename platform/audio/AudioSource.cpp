/*
 * Keeps a component's playback settings and passes them, with its play and stop requests, to the
 * mixer of the current AudioSystem. The mixer source is created on the first play, not when the
 * component is enabled. The system's serial is stored beside the id, and the id is used only while
 * that serial matches the current system. Until then setters just store their value, and stopping
 * does nothing.
 */
#include "platform/audio/AudioSource.h"

#include <algorithm>
#include <cmath>

#include "platform/audio/AudioSystem.h"
#include "platform/core/Log.h"
#include "platform/core/StaticReset.h"
#include "platform/scene/SceneObject.h"

namespace platform {

namespace {
// Shared by all sources, so a run without an AudioSystem logs one line rather than one per source.
bool toldNoSystem = false;
[[maybe_unused]] const bool resetRegistered = StaticReset::Register([] { toldNoSystem = false; });

float Clamped(float value, float lo, float hi) {
    return std::isfinite(value) ? std::clamp(value, lo, hi) : lo;
}
}  // namespace

void AudioSource::Reflect(TypeBuilder<AudioSource>& type) {
    type.Field("clip", &AudioSource::clip_)
        .Field("volume", &AudioSource::volume_)
        .Field("pitch", &AudioSource::pitch_)
        .Field("loop", &AudioSource::loop_)
        .Field("mute", &AudioSource::mute_)
        .Field("playOnAwake", &AudioSource::playOnAwake_)
        .Method("Play", &AudioSource::Play)
        .Method("Stop", &AudioSource::Stop);
}
VELM_DEFINE_TYPE(AudioSource, "Velm.AudioSource")

void AudioSource::volume(float value) {
    volume_ = Clamped(value, 0, 1);
    PushSettings();
}
void AudioSource::pitch(float value) {
    pitch_ = Clamped(value, 0, 3);
    PushSettings();
}
void AudioSource::loop(bool value) {
    loop_ = value;
    PushSettings();
}
void AudioSource::mute(bool value) {
    mute_ = value;
    PushSettings();
}

// Returns 0 when there is no system, which cannot clash with a real id because the mixer counts
// from 1.
int AudioSource::SourceId() {
    AudioSystem* system = AudioSystem::current();
    if (system == nullptr) {
        if (!toldNoSystem) {
            toldNoSystem = true;
            Log::Info(LOG_TAG, "No AudioSystem: sources play nothing");
        }
        return 0;
    }
    // Runs on the first play and again after the system was replaced, as the old id belongs to the
    // other mixer. The current settings go along at once, since earlier setter calls never reached
    // this mixer.
    if (systemSerial_ != system->serial()) {
        systemSerial_ = system->serial();
        sourceId_ = system->mixer().CreateSource();
        system->mixer().SetSource(sourceId_, volume_, pitch_, loop_, mute_);
    }
    return sourceId_;
}

void AudioSource::PushSettings() {
    AudioSystem* system = AudioSystem::current();
    if (system != nullptr && systemSerial_ == system->serial())
        system->mixer().SetSource(sourceId_, volume_, pitch_, loop_, mute_);
}

void AudioSource::Play() {
    AudioClip* c = clip_.get();
    if (c == nullptr || !c->data()) return;
    if (int id = SourceId(); id != 0) {
        // Playing as the main voice restarts the clip if it is already sounding; one-shots on this
        // source carry on.
        AudioSystem::current()->mixer().Play(id, c->data(), 1, true);
        AudioSystem::current()->ReportPlay(*this, *c, 1);
    }
}

void AudioSource::PlayOneShot(AudioClip* oneShot, float volumeScale) {
    if (oneShot == nullptr) {
        // The flag belongs to the component, so each source warns once however often it is called
        // without a clip.
        if (!warnedNullOneShot_) {
            warnedNullOneShot_ = true;
            Log::Warning(LOG_TAG, "PlayOneShot was called with no clip on '" + sceneObject().name() + "'",
                         this);
        }
        return;
    }
    if (!oneShot->data()) return;
    if (int id = SourceId(); id != 0) {
        AudioSystem::current()->mixer().Play(id, oneShot->data(), volumeScale, false);
        AudioSystem::current()->ReportPlay(*this, *oneShot, volumeScale);
    }
}

void AudioSource::Stop() {
    AudioSystem* system = AudioSystem::current();
    // This ends the one-shots as well as the main voice, and so does disabling the component.
    if (system != nullptr && systemSerial_ == system->serial()) system->mixer().Stop(sourceId_);
}

bool AudioSource::isPlaying() const {
    AudioSystem* system = AudioSystem::current();
    return system != nullptr && systemSerial_ == system->serial() && system->mixer().IsPlaying(sourceId_);
}

void AudioSource::OnEnable() {
    if (playOnAwake_ && clip_) Play();
}

void AudioSource::OnDisable() {
    Stop();
}

void AudioSource::OnDestroyed() {
    AudioSystem* system = AudioSystem::current();
    // Removing the mixer source also ends its voices, so nothing goes on sounding for a destroyed
    // component.
    if (system != nullptr && systemSerial_ == system->serial()) system->mixer().RemoveSource(sourceId_);
    systemSerial_ = 0;
}

}  // namespace platform
