#include "platform/web/DownloadReceiver.h"

#include <stb_image.h>

#include <limits>

namespace platform {

void TextureReceiver::OnComplete() {
    if (data().empty() || data().size() > static_cast<std::size_t>(std::numeric_limits<int>::max())) return;
    int width = 0, height = 0, channels = 0;
    stbi_uc* pixels = stbi_load_from_memory(reinterpret_cast<const stbi_uc*>(data().data()),
                                            static_cast<int>(data().size()), &width, &height, &channels, 4);
    if (pixels == nullptr) return;
    if (Texture2D::IsValidSize(width, height)) {
        auto texture = std::make_shared<Texture2D>(width, height);
        // Images are stored top row first; textures count rows from the bottom.
        for (int y = 0; y < height; ++y) {
            const stbi_uc* row =
                pixels + static_cast<std::size_t>(height - 1 - y) * static_cast<std::size_t>(width) * 4;
            for (int x = 0; x < width; ++x) {
                const stbi_uc* p = row + static_cast<std::size_t>(x) * 4;
                texture->SetPixel(x, y, Color(p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f, p[3] / 255.0f));
            }
        }
        texture->Apply();
        texture_ = std::move(texture);
    }
    stbi_image_free(pixels);
}

void BundleReceiver::OnComplete() {
    bundle_ = AssetBundle::LoadFromMemory(data(), url_);
}

}  // namespace platform
