/*
 * Builds one-colour textures, turns variable names into display labels and passes memory sizes on
 * to the framework's formatter. The calls share no state, so they can come in any order. The label
 * code tests bytes with its own ASCII helpers, so its result does not depend on the locale.
 */
#include "game/Utils.h"

#include <cmath>
#include <cstddef>
#include <stdexcept>

#include "framework/util/MemSizeText.h"
#include "platform/core/Log.h"
#include "platform/scene/Texture2D.h"
#include "platform/text/NumberFormat.h"
#include "platform/text/Utf16.h"

namespace {

bool IsAsciiDigit(char c) {
    return c >= '0' && c <= '9';
}
bool IsAsciiUpper(char c) {
    return c >= 'A' && c <= 'Z';
}
// Bytes of non-ASCII characters count as letters that are neither upper case nor digits, so they
// are kept whole but never start a new word.
bool IsLetterOrDigit(char c) {
    // Plain char may be signed: byte 0xC3 would then be negative and fail the comparison with
    // 0x80.
    const auto byte = static_cast<unsigned char>(c);
    return byte >= 0x80 || IsAsciiDigit(c) || IsAsciiUpper(c) || (c >= 'a' && c <= 'z');
}
char ToAsciiUpper(char c) {
    return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}

}  // namespace

std::shared_ptr<platform::Texture2D> Utils::GetSolidTexture(const platform::Color& colour, int width,
                                                            int height) {
    if (!platform::Texture2D::IsValidSize(width, height)) {
        platform::Log::Error(
            LOG_TAG, "Cannot make a texture of " + std::to_string(width) + " x " + std::to_string(height));
        return nullptr;
    }
    auto texture = std::make_shared<platform::Texture2D>(width, height);
    texture->Fill(colour);
    texture->Apply();
    return texture;
}

std::string Utils::FormatLikeInspectorVariable(const std::string& str) {
    std::string label;
    label.reserve(str.size() + str.size() / 2);
    for (const char c : str) {
        // Until the first letter or digit is found, other characters are dropped, so "" and "__"
        // both give an empty label.
        if (label.empty()) {
            if (IsLetterOrDigit(c)) label += ToAsciiUpper(c);
            continue;
        }
        const char previous = label.back();
        const bool startsWord = IsAsciiUpper(c) || IsAsciiDigit(c);
        // A capital or digit after another one, or after an underscore, gets no space. In "hp2Max"
        // the 2 follows p and gets one, while M follows 2 and does not; "myURL" gives "My URL" and
        // "max_Speed" gives "Max_Speed".
        const bool previousJoins = IsAsciiUpper(previous) || IsAsciiDigit(previous) || previous == '_';
        if (startsWord && !previousJoins) label += ' ';
        label += c;
    }
    return label;
}

std::string Utils::MemSizeToString(std::int64_t bytes, const std::string& numberFormat, int minSuffixLength) {
    return VelmEngine::Utils::MemSizeToString(bytes, numberFormat, minSuffixLength);
}
