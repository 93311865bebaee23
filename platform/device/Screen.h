#pragma once
// The screen: its size in pixels (the window's, or a settable headless size, default
// 1080 x 1920) and the device's sleep timeout.

namespace platform {

// Values of the sleep timeout with a meaning of their own.
struct SleepTimeout {
    static constexpr int NeverSleep = -1;
    static constexpr int SystemSetting = -2;
};

class Screen {
  public:
    static int width();
    static int height();
    static float dpi();
    // Set by the window when it opens or resizes, and by headless runs from --screen.
    static void SetSize(int width, int height);

    // Seconds without input before the screen dims, or a SleepTimeout value.
    static int sleepTimeout();
    static void sleepTimeout(int value);

    static void Reset();
};

class Application {
  public:
    // Frames per second the loop aims for; -1 for the platform's default.
    static int targetFrameRate();
    static void targetFrameRate(int value);
    // True while the game runs; tests set it false to exercise the editor-time paths.
    static bool isPlaying();
    static void isPlaying(bool value);
    // True inside the editor; the player and tests leave it false unless they set it.
    static bool isEditor();
    static void isEditor(bool value);
    // Asks the frame loop to stop after the current frame.
    static void Quit();
    static bool quitRequested();
    static void Reset();
};

}  // namespace platform
