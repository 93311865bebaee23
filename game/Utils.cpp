#include "game/Utils.h"

std::shared_ptr<platform::Texture2D> Utils::GetSolidTexture(const platform::Color&, int, int) {
    return nullptr;
}
std::string Utils::FormatLikeInspectorVariable(const std::string&) {
    return {};
}
std::string Utils::MemSizeToString(std::int64_t, const std::string&, int) {
    return {};
}
