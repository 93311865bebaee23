/*
 * Binds a mixer to its output and publishes the newest system as the current one. Construction
 * tries the device if asked and otherwise leaves output silent; from then on the mixer is driven
 * either by the device's thread or by Render, not both.
 */
#include "platform/audio/AudioSystem.h"

#include <string>

#include "platform/audio/SdlAudioDevice.h"
#include "platform/core/Log.h"
#include "platform/scene/Time.h"

namespace platform {

namespace {
AudioSystem* currentSystem = nullptr;
// Starts at 1, so the 0 an AudioSource begins with matches no system.
std::uint64_t nextSerial = 1;
}  // namespace

const char* ToString(AudioOutput output) {
    switch (output) {
        case AudioOutput::Silent:
            return "Silent";
        case AudioOutput::Device:
            return "Device";
    }
    return "?";
}

AudioSystem::AudioSystem(AudioOutput requested, int sampleRate) : mixer_(sampleRate), serial_(nextSerial++) {
    if (requested == AudioOutput::Device) {
        std::string error;
        device_ = SdlAudioDevice::Open(mixer_, error);
        if (device_) {
            output_ = AudioOutput::Device;
            Log::Info(LOG_TAG, "Audio device open (" + device_->driverName() + ", " +
                                   std::to_string(mixer_.sampleRate()) + " Hz)");
        } else {
            Log::Warning(LOG_TAG, "No audio device (" + error + "); sound is silent");
        }
    }
    currentSystem = this;
}

AudioSystem::~AudioSystem() {
    // A newer system may have taken over; destroying an older one must not unhook it.
    if (currentSystem == this) currentSystem = nullptr;
    World::Get().RemoveSystem(*this);  // in case the owner forgot; never leaves a dangling system
    device_.reset();                   // the device thread stops before the mixer goes
}

AudioSystem* AudioSystem::current() {
    return currentSystem;
}

void AudioSystem::Render() {
    // With a device open, its callback already consumes the voices; advancing here too would run
    // them twice.
    if (output_ == AudioOutput::Silent) mixer_.Advance(Time::unscaledDeltaTime());
}

}  // namespace platform
