#include "platform/render/FrontEnd.h"

#include <cstdlib>

#include <SDL.h>

namespace platform {

namespace {
bool Set(const char* name) {
    const char* value = std::getenv(name);
    return value != nullptr && *value != '\0';
}
}  // namespace

bool DisplayAvailable() {
    return Set("DISPLAY") || Set("WAYLAND_DISPLAY");
}

// SDL_WasInit only reads SDL's own bookkeeping; it starts nothing.
bool SdlStarted() {
    return SDL_WasInit(0) != 0;
}

}  // namespace platform
