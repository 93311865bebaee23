#pragma once
// The sprite images of the UI as OpenGL textures: each PNG under assets/sprites/ is read with
// stb_image on first use and kept for the life of the context. A file that cannot be used is
// reported once and then drawn as the sprite's colour.

#include <map>
#include <optional>
#include <string>

#include "platform/render/Gl.h"

namespace platform {

class SpriteTextures {
  public:
    static constexpr const char* LOG_TAG = "[SpriteTextures] ";

    SpriteTextures() = default;
    ~SpriteTextures();
    SpriteTextures(const SpriteTextures&) = delete;
    SpriteTextures& operator=(const SpriteTextures&) = delete;

    // The texture of a sprite file (a path below assets/sprites/), or none when it cannot be
    // loaded. Paths that leave the sprites folder are refused.
    std::optional<GLuint> Get(const std::string& file);

    // True for a relative path that stays inside its folder (no "..", not absolute).
    static bool IsSafeRelativePath(const std::string& file);

  private:
    std::map<std::string, std::optional<GLuint>> textures_;
};

}  // namespace platform
