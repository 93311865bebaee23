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
    static constexpr const char* LOG_TAG = "[Utils] ";

    // A new texture of the size with every pixel set to `colour`, applied; none (with an error)
    // for a size a texture cannot have.
    static std::shared_ptr<platform::Texture2D> GetSolidTexture(const platform::Color& colour, int width,
                                                                int height);
    // A variable name as a display label: "_myVariableName" -> "My Variable Name", "hp2Max" ->
    // "Hp 2Max". Upper case and digits are told apart in ASCII only.
    static std::string FormatLikeInspectorVariable(const std::string& str);
    // 1536 with "0.0" and 2 -> "1.5 KB", 100 -> "100.0 B " (the unit padded to 2 characters); the
    // framework's memory-size text.
    static std::string MemSizeToString(std::int64_t bytes, const std::string& numberFormat,
                                       int minSuffixLength);
};
