#pragma once
// The window's mouse and keyboard as an InputSource. The window hands it every SDL event; the
// left mouse button is the primary pointer, its position in pixels from the bottom-left with y
// up, as the engine reports it. Works on plain event structs, so it needs no video to test.

#include <optional>

#include <SDL.h>

#include "platform/input/InputSource.h"
#include "platform/input/KeyCode.h"

namespace platform {

// The engine key of an SDL key, or none for keys the engine does not name.
std::optional<KeyCode> KeyCodeFromSdl(SDL_Keycode key);

class WindowInput final : public InputSource {
  public:
    // The window's height in pixels, to turn SDL's top-down y into bottom-up y.
    void SetWindowHeight(int height) { windowHeight_ = height; }
    void Handle(const SDL_Event& event);
    // Forgets held keys and buttons (the window lost focus, so their releases will not come).
    void ReleaseAll();
    InputSnapshot Poll() override;

  private:
    void MovePointer(int x, int y);

    InputSnapshot next_;
    int windowHeight_ = 0;
    int fingers_ = 0;
};

}  // namespace platform
