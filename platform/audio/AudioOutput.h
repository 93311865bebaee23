#pragma once
// Where an AudioSystem's sound goes.

namespace platform {

// Silent: nowhere (tests, headless runs); voices still play out in real time. Device: the SDL2
// audio device, when one opens.
enum class AudioOutput { Silent, Device };
const char* ToString(AudioOutput output);

}  // namespace platform
