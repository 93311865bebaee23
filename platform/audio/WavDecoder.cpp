/*
 * Turns WAV bytes in memory into interleaved float samples. SDL parses the container and hands
 * back a raw buffer with its format; the code here checks that format, then converts sample by
 * sample, keeping at most two channels. The SDL buffer belongs to this code once loading succeeds,
 * so each later return frees it first.
 */
#include "platform/audio/WavDecoder.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>

namespace platform {

namespace {

// One sample of `format` at `p`, as -1..1.
float ReadSample(const Uint8* p, SDL_AudioFormat format) {
    const int bits = SDL_AUDIO_BITSIZE(format);
    const bool bigEndian = SDL_AUDIO_ISBIGENDIAN(format);
    const bool isSigned = SDL_AUDIO_ISSIGNED(format);
    // Assembling the bytes by shifts makes the result independent of the host's byte order and of
    // the alignment of p. Little-endian 00 80 becomes 0x8000, which as a signed 16-bit value is
    // -32768 and returns -1.
    std::uint32_t raw = 0;
    const int bytes = bits / 8;
    for (int i = 0; i < bytes; ++i) {
        int shift = bigEndian ? (bytes - 1 - i) * 8 : i * 8;
        raw |= static_cast<std::uint32_t>(p[i]) << shift;
    }
    if (SDL_AUDIO_ISFLOAT(format)) {
        float f;
        std::memcpy(&f, &raw, sizeof f);
        // Float files may hold values beyond full scale or NaN; these become the nearest limit or
        // silence.
        return std::isfinite(f) ? std::clamp(f, -1.0f, 1.0f) : 0.0f;
    }
    if (bits == 8) {
        // Unsigned samples are centred on 128: 0 gives -1, 128 gives 0 and 255 gives about 0.992.
        return isSigned ? static_cast<float>(static_cast<std::int8_t>(raw)) / 128.0f
                        : (static_cast<float>(raw) - 128.0f) / 128.0f;
    }
    if (bits == 16) {
        return isSigned ? static_cast<float>(static_cast<std::int16_t>(raw)) / 32768.0f
                        : (static_cast<float>(raw) - 32768.0f) / 32768.0f;
    }
    // SDL2 has no unsigned 32-bit format, so what remains is signed. The division is done in
    // double because float cannot hold all 32 bits.
    return static_cast<float>(static_cast<double>(static_cast<std::int32_t>(raw)) / 2147483648.0);
}

}  // namespace

std::optional<AudioSamples> DecodeWav(const std::string& bytes, std::string& error) {
    // SDL takes the size as an int, so a larger one would not survive the cast below.
    if (bytes.size() > static_cast<std::size_t>(std::numeric_limits<int>::max())) {
        error = "a WAV file smaller than 2 GB";
        return std::nullopt;
    }
    SDL_RWops* stream = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    if (stream == nullptr) {
        error = std::string("readable bytes (") + SDL_GetError() + ")";
        return std::nullopt;
    }
    SDL_AudioSpec wavFormat;
    Uint8* buffer = nullptr;
    Uint32 length = 0;
    // The 1 makes SDL close the stream, on failure as well, so it must not be closed again here.
    if (SDL_LoadWAV_RW(stream, 1, &wavFormat, &buffer, &length) == nullptr) {
        error = std::string("a WAV file SDL can decode (") + SDL_GetError() + ")";
        return std::nullopt;
    }
    const int bits = SDL_AUDIO_BITSIZE(wavFormat.format);
    const int sampleBytes = bits / 8;
    // Also keeps frameBytes below from being zero, which would break the division.
    if ((bits != 8 && bits != 16 && bits != 32) || wavFormat.channels == 0 || wavFormat.freq <= 0) {
        SDL_FreeWAV(buffer);
        error = "8-, 16- or 32-bit samples, at least one channel and a sample rate";
        return std::nullopt;
    }
    AudioSamples samples;
    samples.channels = wavFormat.channels >= 2 ? 2 : 1;
    samples.frequency = wavFormat.freq;
    const std::size_t frameBytes = static_cast<std::size_t>(sampleBytes) * wavFormat.channels;
    // Rounds down, dropping a cut-off last frame: 100 bytes of 6-channel 16-bit audio have 12-byte
    // frames, giving 8 frames and 4 bytes unused.
    const std::size_t frames = length / frameBytes;
    samples.data.reserve(frames * static_cast<std::size_t>(samples.channels));
    for (std::size_t f = 0; f < frames; ++f) {
        const Uint8* frame = buffer + f * frameBytes;
        for (int c = 0; c < samples.channels; ++c)
            samples.data.push_back(
                ReadSample(frame + static_cast<std::size_t>(c * sampleBytes), wavFormat.format));
    }
    SDL_FreeWAV(buffer);
    if (samples.data.empty()) {
        error = "a WAV file with at least one sample";
        return std::nullopt;
    }
    return samples;
}

}  // namespace platform
