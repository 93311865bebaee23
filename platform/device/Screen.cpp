/*
 * Keeps screen and application settings in two function-local structs that the static accessors
 * read and write. Nothing here acts on them: the frame loop and window code must poll or set the
 * values themselves.
 */
#include "platform/device/Screen.h"

#include "platform/core/StaticReset.h"

namespace platform {

namespace {
struct ScreenState {
    int width = 1080;
    int height = 1920;
    int sleepTimeout = SleepTimeout::SystemSetting;
};
ScreenState& screen() {
    static ScreenState s;
    return s;
}
struct ApplicationState {
    int targetFrameRate = -1;
    bool quit = false;
    bool playing = true;
    bool editor = false;
};
ApplicationState& application() {
    static ApplicationState s;
    return s;
}
// Registered for its side effect at start-up; nothing reads the constant.
[[maybe_unused]] const bool resetRegistered = StaticReset::Register([] {
    Screen::Reset();
    Application::Reset();
});
}  // namespace

int Screen::width() {
    return screen().width;
}
int Screen::height() {
    return screen().height;
}
float Screen::dpi() {
    return 96.0f;
}
void Screen::SetSize(int width, int height) {
    // Both sizes change or neither does: SetSize(800, 0) leaves 1080 x 1920 in place.
    if (width > 0 && height > 0) {
        screen().width = width;
        screen().height = height;
    }
}
int Screen::sleepTimeout() {
    return screen().sleepTimeout;
}
void Screen::sleepTimeout(int value) {
    screen().sleepTimeout = value;
}
void Screen::Reset() {
    // Assigning a fresh struct restores the initial values written in it, so a field added there
    // is reset too.
    screen() = ScreenState{};
}

int Application::targetFrameRate() {
    return application().targetFrameRate;
}
void Application::targetFrameRate(int value) {
    application().targetFrameRate = value;
}
bool Application::isPlaying() {
    return application().playing;
}
void Application::isPlaying(bool value) {
    application().playing = value;
}
bool Application::isEditor() {
    return application().editor;
}
void Application::isEditor(bool value) {
    application().editor = value;
}
void Application::Quit() {
    // Only raises a flag, which stays up until Reset.
    application().quit = true;
}
bool Application::quitRequested() {
    return application().quit;
}
void Application::Reset() {
    application() = ApplicationState{};
}

}  // namespace platform
