#include "platform/web/AssetBundle.h"

#include <string_view>

#include "platform/core/Log.h"

namespace platform {

std::shared_ptr<AssetBundle> AssetBundle::LoadFromMemory(std::string bytes, std::string name) {
    // A local file header, or the end record of an empty archive.
    const std::string_view head = std::string_view(bytes).substr(0, 4);
    if (head != std::string_view("PK\x03\x04", 4) && head != std::string_view("PK\x05\x06", 4)) {
        Log::Error(LOG_TAG, "not a bundle: " + (name.empty() ? "<memory>" : name));
        return nullptr;
    }
    return std::shared_ptr<AssetBundle>(new AssetBundle(std::move(bytes), std::move(name)));
}

}  // namespace platform
