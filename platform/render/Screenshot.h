#pragma once
// Saving what was drawn: the back buffer read after a frame, turned top row first, as a PNG.

#include <cstdint>
#include <string>
#include <vector>

namespace platform {

// Reverses the order of the rows of a tightly packed image (OpenGL reads bottom row first).
void FlipRows(std::vector<std::uint8_t>& pixels, int width, int height, int channels);

// Writes an RGB image (rows top first) as a PNG; false with `error` set when it cannot.
bool WritePng(const std::string& path, const std::vector<std::uint8_t>& rgb, int width, int height,
              std::string& error);

// Reads the current context's back buffer (width x height from the origin) and writes it as a
// PNG. Call after the frame is drawn and before the buffers are swapped.
bool SaveBackBuffer(const std::string& path, int width, int height, std::string& error);

}  // namespace platform
