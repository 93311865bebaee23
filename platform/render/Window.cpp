#include "platform/render/Window.h"

#include <SDL.h>
#include <dlfcn.h>

#include "platform/device/Screen.h"
#include "platform/render/Gl.h"
#include "platform/scene/World.h"

namespace platform {

namespace {

// The GL driver allocates for the life of the process and is unloaded at exit; kept mapped, what
// it still holds is reported (and suppressed) as the driver's instead of as unknown code.
void KeepDriverLoaded() {
    for (const char* library : {"libGLX_mesa.so.0", "swrast_dri.so", "libgallium_dri.so"})
        if (void* handle = dlopen(library, RTLD_NOW | RTLD_NOLOAD | RTLD_NODELETE)) dlclose(handle);
}

}  // namespace

std::unique_ptr<Window> Window::Open(const WindowOptions& options, std::string& error) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        error = std::string("cannot start SDL video: ") + SDL_GetError();
        return nullptr;
    }
    std::unique_ptr<Window> window(new Window());
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    // No high-DPI drawable: mouse coordinates and drawable pixels then agree.
    Uint32 flags = SDL_WINDOW_OPENGL;
    if (options.resizable) flags |= SDL_WINDOW_RESIZABLE;
    window->window_ = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                       options.width, options.height, flags);
    if (window->window_ == nullptr) {
        error = std::string("cannot open the window: ") + SDL_GetError();
        return nullptr;  // the destructor stops SDL video again
    }
    window->context_ = SDL_GL_CreateContext(window->window_);
    if (window->context_ == nullptr) {
        error = std::string("cannot create an OpenGL 3.3 core context: ") + SDL_GetError();
        return nullptr;
    }
    SDL_GL_MakeCurrent(window->window_, window->context_);
    KeepDriverLoaded();
    SDL_GL_SetSwapInterval(options.vsync ? 1 : 0);
    window->UpdateSize();
    return window;
}

Window::~Window() {
    if (context_ != nullptr) SDL_GL_DeleteContext(context_);
    if (window_ != nullptr) SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    // The last one out also frees SDL's own state; audio, if still running, keeps it.
    if (SDL_WasInit(0) == 0) SDL_Quit();
}

bool Window::NextEvent(SDL_Event& event) {
    return SDL_PollEvent(&event) != 0;
}

void Window::UpdateSize() {
    SDL_GL_GetDrawableSize(window_, &width_, &height_);
    // The engine's screen, the UI canvas and the pointer all use the drawable's pixels.
    Screen::SetSize(width_, height_);
    input_.SetWindowHeight(height_);
    glViewport(0, 0, width_, height_);
}

void Window::Handle(const SDL_Event& event) {
    if (event.type == SDL_QUIT) Application::Quit();
    if (event.type == SDL_WINDOWEVENT && event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) UpdateSize();
    if (event.type == SDL_WINDOWEVENT && event.window.event == SDL_WINDOWEVENT_FOCUS_GAINED)
        World::Get().SendApplicationFocus(true);
    if (event.type == SDL_WINDOWEVENT && event.window.event == SDL_WINDOWEVENT_FOCUS_LOST)
        World::Get().SendApplicationFocus(false);
    input_.Handle(event);
}

void Window::Swap() {
    SDL_GL_SwapWindow(window_);
}

}  // namespace platform
