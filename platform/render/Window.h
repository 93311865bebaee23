#pragma once
// The game's window: SDL2 video with an OpenGL 3.3 core context, its events turned into input,
// quit requests and screen size changes. Only a windowed run creates one; nothing else in the
// engine starts SDL video, so headless runs never touch it.

#include <memory>
#include <string>

#include "platform/render/WindowInput.h"

struct SDL_Window;

namespace platform {

struct WindowOptions {
    std::string title = "Mining Game";
    int width = 540;
    int height = 960;
    bool resizable = true;
    // Synchronise buffer swaps with the display (when it can).
    bool vsync = true;
};

class Window {
  public:
    // Starts SDL video and opens the window with a current GL context; null with `error` set
    // when there is no display or no OpenGL 3.3.
    static std::unique_ptr<Window> Open(const WindowOptions& options, std::string& error);
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    // Handles every pending event: input, a close request (Application::Quit), a resize
    // (Screen::SetSize). `onEvent` sees each event first (the GUI back end).
    template <class F>
    void PumpEvents(F&& onEvent) {
        SDL_Event event;
        while (NextEvent(event)) {
            onEvent(event);
            Handle(event);
        }
    }
    void PumpEvents() {
        PumpEvents([](const SDL_Event&) {});
    }
    // Shows the frame drawn into the back buffer.
    void Swap();

    WindowInput& input() { return input_; }
    SDL_Window* sdlWindow() const { return window_; }
    void* glContext() const { return context_; }
    // The drawable size in pixels.
    int width() const { return width_; }
    int height() const { return height_; }

  private:
    Window() = default;
    bool NextEvent(SDL_Event& event);
    void Handle(const SDL_Event& event);
    void UpdateSize();

    SDL_Window* window_ = nullptr;
    void* context_ = nullptr;
    int width_ = 0;
    int height_ = 0;
    WindowInput input_;
};

}  // namespace platform
