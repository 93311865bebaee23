#include "platform/audio/SdlAudioDevice.h"

#include <SDL.h>
#include <dlfcn.h>

namespace platform {

namespace {

void IgnoreAlsaMessage(const char*, int, const char*, int, const char*, ...) {}

// Without a sound card, ALSA prints a dozen lines of its own to standard error while SDL probes it;
// the failure already reaches the caller as an error. SDL loads the same library, so its handler
// is ours. Kept loaded so the handler stays set.
void QuietAlsa() {
    using Handler = void (*)(const char*, int, const char*, int, const char*, ...);
    void* alsa = dlopen("libasound.so.2", RTLD_NOW | RTLD_NODELETE);
    if (alsa == nullptr) return;
    if (void* set = dlsym(alsa, "snd_lib_error_set_handler"))
        reinterpret_cast<int (*)(Handler)>(set)(&IgnoreAlsaMessage);
    dlclose(alsa);
}

}  // namespace

std::unique_ptr<SdlAudioDevice> SdlAudioDevice::Open(AudioMixer& mixer, std::string& error) {
    QuietAlsa();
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
