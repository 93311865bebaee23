/*
 * Prefers the pre-loaded texture over the path, both when resolving and when printing, and stores
 * nothing it loads.
 */
#include "framework/util/ResourceLoadedTexture.h"

#include "platform/core/Log.h"
#include "platform/web/TextureFiles.h"

std::shared_ptr<platform::Texture2D> ResourceLoadedTexture::_pTexture() const {
    if (_preLoadedTexture) return _preLoadedTexture;
    // An empty path counts as no texture given, so it skips the warning that a path without an
    // image gets.
    if (_resourcePath.empty()) return nullptr;
    auto texture = platform::LoadResourceTexture(_resourcePath);
    if (!texture) platform::Log::Warning(LOG_TAG, "No texture at '" + _resourcePath + "'");
    return texture;
}

std::string ResourceLoadedTexture::ToString() const {
    if (_preLoadedTexture)
        return "Texture2D(" + std::to_string(_preLoadedTexture->width()) + "x" +
               std::to_string(_preLoadedTexture->height()) + ")";
    return _resourcePath;
}
