#pragma once
// The SDL2 audio device, feeding SDL's audio thread from a mixer. Only an AudioSystem asked for
// the device creates one; nothing else in the audio module calls SDL's audio subsystem.

#include <memory>
#include <string>

#include "platform/audio/AudioMixer.h"

namespace platform {

class SdlAudioDevice {
  public:
    // Opens the default device for 2-channel float output at the mixer's rate; none, with `error`
    // set, when SDL's audio cannot start or no device opens.
    static std::unique_ptr<SdlAudioDevice> Open(AudioMixer& mixer, std::string& error);
    // Closes the device (after its thread's last callback has returned).
    ~SdlAudioDevice();
    SdlAudioDevice(const SdlAudioDevice&) = delete;
    SdlAudioDevice& operator=(const SdlAudioDevice&) = delete;

    const std::string& driverName() const { return driver_; }

  private:
    SdlAudioDevice() = default;
    static void Callback(void* userdata, unsigned char* stream, int length);

    unsigned int device_ = 0;
    std::string driver_;
};

}  // namespace platform
