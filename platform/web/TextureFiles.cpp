/*
 * Turns encoded image bytes into a four-channel texture, and turns a resource path into such
 * bytes. The loader vets the path, reads the whole file into memory and passes it to the decoder,
 * so both share one failure result, a null pointer.
 */
#include "platform/web/TextureFiles.h"

#include <stb_image.h>

#include <filesystem>
#include <fstream>
#include <limits>
#include <sstream>

#include "platform/data/AssetsFolder.h"

namespace platform {

std::shared_ptr<Texture2D> DecodeTexture(std::string_view bytes) {
    // stb_image takes the length as an int, so a larger size would not survive the cast below.
    if (bytes.empty() || bytes.size() > static_cast<std::size_t>(std::numeric_limits<int>::max()))
        return nullptr;
    int width = 0, height = 0, channels = 0;
    stbi_uc* pixels = stbi_load_from_memory(reinterpret_cast<const stbi_uc*>(bytes.data()),
                                            static_cast<int>(bytes.size()), &width, &height, &channels, 4);
    if (pixels == nullptr) return nullptr;
    std::shared_ptr<Texture2D> texture;
    // A refused size leaves the texture null but still reaches the free below.
    if (Texture2D::IsValidSize(width, height)) {
        texture = std::make_shared<Texture2D>(width, height);
        // Images are stored top row first; textures count rows from the bottom.
        for (int y = 0; y < height; ++y) {
            // With height 4, y = 0 reads stored row 3 and y = 3 reads row 0.
            const stbi_uc* row =
                pixels + static_cast<std::size_t>(height - 1 - y) * static_cast<std::size_t>(width) * 4;
            for (int x = 0; x < width; ++x) {
                const stbi_uc* p = row + static_cast<std::size_t>(x) * 4;
                texture->SetPixel(x, y, Color(p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f, p[3] / 255.0f));
            }
        }
        texture->Apply();
    }
    stbi_image_free(pixels);
    return texture;
}

std::shared_ptr<Texture2D> LoadResourceTexture(const std::string& path) {
    if (path.empty()) return nullptr;
    std::filesystem::path relative(path);
    if (relative.is_absolute()) return nullptr;
    // Compared part by part: "a..b" passes, while "a/../b" is refused even though it stays inside.
    for (const auto& part : relative)
        if (part == "..") return nullptr;
    if (!relative.has_extension()) relative += ".png";
    std::ifstream in(AssetsFolder::Resources() / relative, std::ios::binary);
    if (!in) return nullptr;
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return DecodeTexture(bytes.str());
}

}  // namespace platform
