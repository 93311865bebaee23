#pragma once
// WAV files to float samples, decoded by SDL from bytes we read ourselves. Decoding opens no
// audio device and starts no part of SDL.

#include <optional>
#include <string>

#include "platform/audio/AudioSamples.h"

namespace platform {

// The samples of a WAV file's bytes (more than two channels keep the first two), or none with
// `error` saying what was wrong.
std::optional<AudioSamples> DecodeWav(const std::string& bytes, std::string& error);

}  // namespace platform
