#pragma once
// Decoded sound: interleaved float frames in -1..1, one or two channels. Shared, immutable once
// made, so the mixer's thread can keep playing it after its clip is gone.

#include <vector>

namespace platform {

struct AudioSamples {
    int channels = 1;         // 1 or 2
    int frequency = 44100;    // frames per second
    std::vector<float> data;  // frames × channels values

    int frames() const { return channels > 0 ? static_cast<int>(data.size()) / channels : 0; }
};

}  // namespace platform
