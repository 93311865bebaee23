#pragma once
// Textures from image bytes (PNG, JPEG and the other formats stb_image reads) and from image
// files under the assets' resources folder.

#include <memory>
#include <string>
#include <string_view>

#include "platform/scene/Texture2D.h"

namespace platform {

// None when the bytes are no image of a valid texture size.
std::shared_ptr<Texture2D> DecodeTexture(std::string_view bytes);

// The image at resources/<path> (".png" added when the path has no extension); none when the
// path is empty, leaves the resources folder, or names no readable image.
std::shared_ptr<Texture2D> LoadResourceTexture(const std::string& path);

}  // namespace platform
