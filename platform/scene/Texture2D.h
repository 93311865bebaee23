#pragma once
// A texture made at run time: a width × height grid of RGBA pixels kept in memory. Pixels are
// addressed from the bottom-left (x right, y up). Apply() marks the pixels as final for whatever
// draws the texture; nothing here needs a GPU.

#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/AssetCensus.h"
#include "platform/math/Color.h"

namespace platform {

class Texture2D {
  public:
    // The largest width or height a texture may have.
    static constexpr int kMaxSize = 16384;

    // True when a texture of that size can be made: both sides 1..kMaxSize.
    static bool IsValidSize(int width, int height);

    // Every pixel starts clear (0, 0, 0, 0). Throws std::invalid_argument for a size that is not
    // valid (see IsValidSize).
    Texture2D(int width, int height);
    Texture2D(const Texture2D& other);
    // Copies the content; each texture keeps its own place in the census.
    Texture2D& operator=(const Texture2D& other);
    ~Texture2D();

    // For censuses and reports; "" unless given.
    const std::string& name() const { return name_; }
    void name(std::string value) { name_ = std::move(value); }
    // Pixels are held as float colours: 16 bytes each.
    std::int64_t runtimeMemorySize() const;
    // Adds every texture that exists now to the census.
    static void AddAllToCensus(AssetCensus& census);

    int width() const { return width_; }
    int height() const { return height_; }

    // A pixel outside the texture is ignored.
    void SetPixel(int x, int y, const Color& color);
    // A point outside the texture reads the nearest edge pixel.
    Color GetPixel(int x, int y) const;
    // Every pixel, row by row from the bottom; false (and nothing changed) unless `colors`
    // holds exactly width × height entries.
    bool SetPixels(const std::vector<Color>& colors);
    const std::vector<Color>& GetPixels() const { return pixels_; }
    // Every pixel set to one colour.
    void Fill(const Color& color);

    // Takes the pixels set so far as the texture's content.
    void Apply();
    // Pixels were set since the last Apply() (or since the texture was made).
    bool hasUnappliedChanges() const { return dirty_; }
    // Counts the calls of Apply(), so a drawer can tell that the content changed.
    std::uint64_t applyCount() const { return applyCount_; }

  private:
    std::size_t IndexOf(int x, int y) const;

    void Register();

    std::string name_;
    int width_;
    int height_;
    std::vector<Color> pixels_;
    bool dirty_ = true;
    std::uint64_t applyCount_ = 0;
    std::uint64_t registration_ = 0;
};

}  // namespace platform
