#pragma once
// How a run meets the person in front of it: whether a display exists for a window, and a
// check that a headless run left SDL untouched. Neither starts SDL.

namespace platform {

// True when the environment names an X11 or Wayland display (DISPLAY or WAYLAND_DISPLAY).
bool DisplayAvailable();

// True when any SDL subsystem (video, audio, events...) has been started in this process.
bool SdlStarted();

}  // namespace platform
