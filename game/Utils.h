#pragma once
// Display helpers: solid textures, inspector-style labels and memory sizes.

#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "platform/math/Color.h"

namespace platform {
class Texture2D;
}

class Utils {
  public:
    static constexpr std::array<const char*, 5> _fileSizeSuffixes = {"B", "KB", "MB", "GB", "TB"};

    // A new texture of the size with every pixel set to `colour`.
    static std::shared_ptr<platform::Texture2D> GetSolidTexture(const platform::Color& colour, int width,
                                                                int height);
    // "_myVariableName" -> "My Variable Name".
    static std::string FormatLikeInspectorVariable(const std::string& str);
    // 1536 with "0.0" and 2 -> "1.5 KB".
    static std::string MemSizeToString(std::int64_t bytes, const std::string& numberFormat,
                                       int minSuffixLength);
};
