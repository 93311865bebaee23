/*
 * Reads the frame just drawn back from OpenGL and stores it as a PNG. SaveBackBuffer leads the
 * way: it reads the pixels as RGB bytes, has FlipRows put the top row first, then passes them to
 * WritePng. A step that fails returns false with its reason in `error`; on success `error` keeps
 * whatever it held.
 */
#include "platform/render/Screenshot.h"

#include <algorithm>

#include <stb_image_write.h>

#include "platform/render/Gl.h"

namespace platform {

void FlipRows(std::vector<std::uint8_t>& pixels, int width, int height, int channels) {
    if (width <= 0 || height <= 0 || channels <= 0) return;
    const auto row = static_cast<std::size_t>(width) * static_cast<std::size_t>(channels);
    // A buffer shorter than the stated size stays untouched, since the swaps would run past its
    // end.
    if (pixels.size() < row * static_cast<std::size_t>(height)) return;
    // Rows swap in pairs from the outside in. With a height of 5, rows 0 and 4 swap, then 1 and 3,
    // and the loop stops at row 2, which stays in place.
    for (std::size_t top = 0, bottom = static_cast<std::size_t>(height) - 1; top < bottom; ++top, --bottom)
        std::swap_ranges(pixels.begin() + static_cast<std::ptrdiff_t>(top * row),
                         pixels.begin() + static_cast<std::ptrdiff_t>((top + 1) * row),
                         pixels.begin() + static_cast<std::ptrdiff_t>(bottom * row));
}

bool WritePng(const std::string& path, const std::vector<std::uint8_t>& rgb, int width, int height,
              std::string& error) {
    if (width <= 0 || height <= 0 ||
        rgb.size() < static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 3) {
        error = "no picture to write";
        return false;
    }
    if (stbi_write_png(path.c_str(), width, height, 3, rgb.data(), width * 3) == 0) {
        error = "cannot write '" + path + "'";
        return false;
    }
    return true;
}

bool SaveBackBuffer(const std::string& path, int width, int height, std::string& error) {
    if (width <= 0 || height <= 0) {
        error = "the window has no size";
        return false;
    }
    // RGB only: the clear colour's alpha must not make the picture see-through.
    std::vector<std::uint8_t> pixels(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 3);
    // Each call takes one pending error; the cap of 16 ends the loop even if errors keep coming.
    for (int i = 0; i < 16 && glGetError() != GL_NO_ERROR; ++i) {
    }  // earlier errors are not this read's
    glReadBuffer(GL_BACK);
    // The default alignment of 4 would pad rows: 5 pixels take 15 bytes but would be written 16
    // apart, overrunning the vector.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGB, GL_UNSIGNED_BYTE, pixels.data());
    if (glGetError() != GL_NO_ERROR) {
        error = "cannot read the frame back";
        return false;
    }
    FlipRows(pixels, width, height, 3);
    return WritePng(path, pixels, width, height, error);
}

}  // namespace platform
