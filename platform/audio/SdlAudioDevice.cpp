#include "platform/audio/SdlAudioDevice.h"

#include <SDL.h>

namespace platform {

std::unique_ptr<SdlAudioDevice> SdlAudioDevice::Open(AudioMixer& mixer, std::string& error) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        error = SDL_GetError();
        return nullptr;
    }
    SDL_AudioSpec want;
    SDL_zero(want);
    want.freq = mixer.sampleRate();
    want.format = AUDIO_F32SYS;
    want.channels = 2;
    want.samples = 1024;
    want.callback = &SdlAudioDevice::Callback;
    want.userdata = &mixer;
    SDL_AudioSpec have;
    // No allowed changes: SDL converts our format to the device's if it must.
    SDL_AudioDeviceID device = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
    if (device == 0) {
        error = SDL_GetError();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    std::unique_ptr<SdlAudioDevice> opened(new SdlAudioDevice());
    opened->device_ = device;
    const char* driver = SDL_GetCurrentAudioDriver();
    opened->driver_ = driver != nullptr ? driver : "";
    SDL_PauseAudioDevice(device, 0);
    return opened;
}

SdlAudioDevice::~SdlAudioDevice() {
    SDL_CloseAudioDevice(device_);
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

// On SDL's audio thread.
void SdlAudioDevice::Callback(void* userdata, unsigned char* stream, int length) {
    auto* mixer = static_cast<AudioMixer*>(userdata);
    mixer->Mix(reinterpret_cast<float*>(stream), length / static_cast<int>(2 * sizeof(float)));
}

}  // namespace platform
