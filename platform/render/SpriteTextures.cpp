/*
 * Loads sprite images on demand and keeps them as OpenGL textures. Get looks in the map first and
 * calls Load only for a name it has not met; the result is stored even when it is empty, so a
 * failed file is neither read nor reported again. The destructor deletes the textures, so the
 * context must still be current then.
 */
#include "platform/render/SpriteTextures.h"

#include <filesystem>

#include <stb_image.h>

#include "platform/core/Log.h"
#include "platform/data/AssetsFolder.h"

namespace platform {

namespace {

std::optional<GLuint> Load(const std::string& file) {
    if (!SpriteTextures::IsSafeRelativePath(file)) {
        Log::Warning(SpriteTextures::LOG_TAG,
                     "refusing sprite path '" + file + "': it must stay below assets/sprites/");
        return std::nullopt;
    }
    const std::filesystem::path path = AssetsFolder::Root() / "sprites" / file;
    int width = 0, height = 0, channels = 0;
    // The final 4 makes stb_image expand every picture to RGBA, matching the upload below;
    // `channels` receives the file's own count and is not used.
    stbi_uc* pixels = stbi_load(path.string().c_str(), &width, &height, &channels, 4);
    if (pixels == nullptr) {
        Log::Warning(SpriteTextures::LOG_TAG,
                     "cannot load sprite '" + path.string() + "': " + stbi_failure_reason());
        return std::nullopt;
    }
    GLuint texture = 0;
    glGenTextures(1, &texture);
    glBindTexture(GL_TEXTURE_2D, texture);
    // The default minifying filter needs mipmaps; with only level 0 uploaded, the texture would be
    // incomplete.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels);
    glBindTexture(GL_TEXTURE_2D, 0);
    stbi_image_free(pixels);
    return texture;
}

}  // namespace

// Judges the text of the path alone, without looking at the disk. Whole components are compared,
// so "a..b.png" passes and "ui/../x.png" does not. A Windows path such as "C:x.png" is not
// absolute, which is why the root name is tested too.
bool SpriteTextures::IsSafeRelativePath(const std::string& file) {
    if (file.empty()) return false;
    const std::filesystem::path path(file);
    if (path.is_absolute() || path.has_root_name() || path.has_root_directory()) return false;
    for (const auto& part : path)
        if (part == "..") return false;
    return true;
}

std::optional<GLuint> SpriteTextures::Get(const std::string& file) {
    auto it = textures_.find(file);
    if (it == textures_.end()) it = textures_.emplace(file, Load(file)).first;
    return it->second;
}

SpriteTextures::~SpriteTextures() {
    // Entries for failed files hold no texture and are skipped.
    for (auto& [file, texture] : textures_)
        if (texture) glDeleteTextures(1, &*texture);
}

}  // namespace platform
