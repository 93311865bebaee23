#pragma once
// A window with a renderer on it, for the tests that draw: vsync off, so a frame never waits for
// the display. Call it as ASSERT_NO_FATAL_FAILURE(OpenTestWindow(...)) after VELM_REQUIRE_DISPLAY:
// it fails the test when either cannot be made. The renderer must be dropped before its window.

#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "platform/render/Renderer.h"
#include "platform/render/Window.h"

namespace velm::test {

inline void OpenTestWindow(platform::WindowOptions options, std::unique_ptr<platform::Window>& window,
                           std::unique_ptr<platform::Renderer>& renderer) {
    options.vsync = false;
    std::string error;
    window = platform::Window::Open(options, error);
    ASSERT_NE(window, nullptr) << error;
    renderer = platform::Renderer::Create(*window, error);
    ASSERT_NE(renderer, nullptr) << error;
}

inline void OpenTestWindow(int width, int height, std::unique_ptr<platform::Window>& window,
                           std::unique_ptr<platform::Renderer>& renderer) {
    platform::WindowOptions options;
    options.width = width;
    options.height = height;
    OpenTestWindow(options, window, renderer);
}

}  // namespace velm::test
