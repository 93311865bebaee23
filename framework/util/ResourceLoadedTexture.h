#pragma once
// A texture given either directly or as the path of an image in the app's built-in resources,
// which is then loaded on every read.

#include <memory>
#include <string>

#include "platform/core/FieldTraits.h"
#include "platform/scene/Texture2D.h"

class ResourceLoadedTexture {
  public:
    static constexpr const char* LOG_TAG = "[ResourceLoadedTexture] ";

    std::string _resourcePath;
    std::shared_ptr<platform::Texture2D> _preLoadedTexture;

    // The pre-loaded texture, else the one at `_resourcePath`; none for an empty path or a path
    // that names no image (logged).
    std::shared_ptr<platform::Texture2D> _pTexture() const;
    bool _pIsValid() const { return _preLoadedTexture != nullptr || !_resourcePath.empty(); }
    // "Texture2D(<width>x<height>)" for a pre-loaded texture, else the path.
    std::string ToString() const;

    static void ReflectStruct(platform::StructBuilder<ResourceLoadedTexture>& s) {
        s.Field("_resourcePath", &ResourceLoadedTexture::_resourcePath);
    }
};
