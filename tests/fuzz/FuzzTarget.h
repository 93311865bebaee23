#pragma once
// Shared by the fuzz targets. Each target defines LLVMFuzzerTestOneInput; built with clang and
// -fsanitize=fuzzer it is a libFuzzer binary (./dev fuzz), built otherwise ReplayMain.cpp runs
// it over its saved corpus tests/fuzz/<target>/ as a regression test.

#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/core/Log.h"
#include "platform/data/AssetsFolder.h"

namespace velm::fuzz {

// Once per process: the log stays quiet (bad input is expected to be logged, a lot) and data
// is read from the repository's assets.
inline void Prepare() {
    static const bool prepared = [] {
        platform::Log::SetEchoEnabled(false);
        platform::AssetsFolder::SetOverride(std::filesystem::path(VELM_SOURCE_ASSETS));
        return true;
    }();
    (void)prepared;
}

inline std::string Text(const std::uint8_t* data, std::size_t size) {
    return std::string(reinterpret_cast<const char*>(data), size);
}

}  // namespace velm::fuzz
