/*
 * Folds SDL mouse, touch, keyboard and focus events into one pending input snapshot. Handle()
 * edits that snapshot as events arrive, and Poll() hands out a copy of it. Held keys, the pointer
 * and touches carry over from one poll to the next, while the press count starts again at zero.
 * The window height has to be set before pointer events come in, because the vertical flip depends
 * on it.
 */
#include "platform/render/WindowInput.h"

#include <algorithm>

namespace platform {

std::optional<KeyCode> KeyCodeFromSdl(SDL_Keycode key) {
    // Letters, digits and function keys are mapped by offset, which relies on both sides numbering
    // each run consecutively: SDLK_c is 2 past SDLK_a, so it gives the KeyCode 2 past A.
    if (key >= SDLK_a && key <= SDLK_z)
        return static_cast<KeyCode>(static_cast<int>(KeyCode::A) + (key - SDLK_a));
    if (key >= SDLK_0 && key <= SDLK_9)
        return static_cast<KeyCode>(static_cast<int>(KeyCode::Alpha0) + (key - SDLK_0));
    if (key >= SDLK_F1 && key <= SDLK_F12)
        return static_cast<KeyCode>(static_cast<int>(KeyCode::F1) + (key - SDLK_F1));
    switch (key) {
        case SDLK_SPACE:
            return KeyCode::Space;
        case SDLK_RETURN:
            return KeyCode::Return;
        case SDLK_KP_ENTER:
            return KeyCode::Return;
        case SDLK_ESCAPE:
            return KeyCode::Escape;
        case SDLK_BACKSPACE:
            return KeyCode::Backspace;
        case SDLK_TAB:
            return KeyCode::Tab;
        case SDLK_LSHIFT:
            return KeyCode::LeftShift;
        case SDLK_RSHIFT:
            return KeyCode::RightShift;
        case SDLK_LCTRL:
            return KeyCode::LeftControl;
        case SDLK_RCTRL:
            return KeyCode::RightControl;
        case SDLK_LALT:
            return KeyCode::LeftAlt;
        case SDLK_RALT:
            return KeyCode::RightAlt;
        case SDLK_UP:
            return KeyCode::UpArrow;
        case SDLK_DOWN:
            return KeyCode::DownArrow;
        case SDLK_LEFT:
            return KeyCode::LeftArrow;
        case SDLK_RIGHT:
            return KeyCode::RightArrow;
        default:
            return std::nullopt;
    }
}

// With a height of 960, SDL row 0 becomes 959 and row 959 becomes 0; a row below the window stays
// at 0 instead of going negative.
void WindowInput::MovePointer(int x, int y) {
    // SDL counts rows from the top; the engine from the bottom.
    next_.pointerPosition = {static_cast<float>(x), static_cast<float>(std::max(windowHeight_ - 1 - y, 0))};
}

void WindowInput::Handle(const SDL_Event& event) {
    switch (event.type) {
        case SDL_MOUSEMOTION:
            MovePointer(event.motion.x, event.motion.y);
            break;
        case SDL_MOUSEBUTTONDOWN:
            if (event.button.button != SDL_BUTTON_LEFT) break;
            MovePointer(event.button.x, event.button.y);
            next_.pointerHeld = true;
            ++next_.pressesSinceLastFrame;  // a press released before the next frame still counts
            break;
        case SDL_MOUSEBUTTONUP:
            if (event.button.button != SDL_BUTTON_LEFT) break;
            MovePointer(event.button.x, event.button.y);
            next_.pointerHeld = false;
            break;
        case SDL_FINGERDOWN:
            ++fingers_;
            next_.touchCount = fingers_;
            break;
        case SDL_FINGERUP:
            // Stops at zero: a finger-up arriving after ReleaseAll() would otherwise leave -1, and
            // the next touch would report 0 fingers.
            fingers_ = std::max(fingers_ - 1, 0);
            next_.touchCount = fingers_;
            break;
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            if (auto key = KeyCodeFromSdl(event.key.keysym.sym))
                next_.keys[static_cast<std::size_t>(*key)] = event.type == SDL_KEYDOWN;
            break;
        case SDL_WINDOWEVENT:
            if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST) ReleaseAll();
            break;
        default:
            break;
    }
}

// The pointer position and the uncollected press count are kept; fingers_ is cleared too, since
// the next finger event copies it into touchCount.
void WindowInput::ReleaseAll() {
    next_.pointerHeld = false;
    next_.keys.fill(false);
    fingers_ = 0;
    next_.touchCount = 0;
}

InputSnapshot WindowInput::Poll() {
    // A click pressed and released between two polls comes out as pointerHeld false with one
    // press.
    InputSnapshot out = next_;
    next_.pressesSinceLastFrame = 0;
    return out;
}

}  // namespace platform
