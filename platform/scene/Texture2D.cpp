/*
 * Keeps pixel grids in memory as one flat array of float colours, along with a process-wide map of
 * every registered texture. Both constructors register the object under a rising number and the
 * destructor removes it, so a census can walk the map under its mutex. Pixel writers raise the
 * dirty flag; Apply() clears it and bumps a counter.
 */
#include "platform/scene/Texture2D.h"

#include <algorithm>
#include <map>
#include <mutex>
#include <stdexcept>
#include <string>

namespace platform {

namespace {
struct LiveTextures {
    std::mutex mutex;
    std::map<std::uint64_t, const Texture2D*> all;  // in creation order
    std::uint64_t next = 1;
};
// Never freed: a static texture may go after every other static.
LiveTextures& Live() {
    static auto* live = new LiveTextures();
    return *live;
}
}  // namespace

void Texture2D::Register() {
    LiveTextures& live = Live();
    std::lock_guard lock(live.mutex);
    registration_ = live.next++;
    live.all.emplace(registration_, this);
}

Texture2D::Texture2D(const Texture2D& other)
    : name_(other.name_),
      width_(other.width_),
      height_(other.height_),
      pixels_(other.pixels_),
      dirty_(other.dirty_),
      applyCount_(other.applyCount_) {
    Register();
}

// registration_ is left out on purpose: with the other's number, the destructor would erase the
// wrong entry and leave a dangling pointer to this texture in the map.
Texture2D& Texture2D::operator=(const Texture2D& other) {
    name_ = other.name_;
    width_ = other.width_;
    height_ = other.height_;
    pixels_ = other.pixels_;
    dirty_ = other.dirty_;
    applyCount_ = other.applyCount_;
    return *this;
}

Texture2D::~Texture2D() {
    LiveTextures& live = Live();
    std::lock_guard lock(live.mutex);
    live.all.erase(registration_);
}

std::int64_t Texture2D::runtimeMemorySize() const {
    return static_cast<std::int64_t>(pixels_.size() * sizeof(Color));
}

void Texture2D::AddAllToCensus(AssetCensus& census) {
    LiveTextures& live = Live();
    // Held for the whole walk: a texture being destroyed waits here in its destructor body, while
    // its name and pixels still exist.
    std::lock_guard lock(live.mutex);
    for (const auto& [order, texture] : live.all)
        census.textures.push_back({texture->name_, "Texture2D", "RGBAFloat", texture->width_,
                                   texture->height_, texture->runtimeMemorySize()});
}

bool Texture2D::IsValidSize(int width, int height) {
    return width >= 1 && height >= 1 && width <= kMaxSize && height <= kMaxSize;
}

Texture2D::Texture2D(int width, int height) : width_(width), height_(height) {
    // Throws before Register(), because no destructor runs after a failed constructor and the
    // entry would stay in the map.
    if (!IsValidSize(width, height))
        throw std::invalid_argument("Texture2D: invalid size " + std::to_string(width) + " x " +
                                    std::to_string(height));
    pixels_.assign(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), Color{0, 0, 0, 0});
    Register();
}

std::size_t Texture2D::IndexOf(int x, int y) const {
    // In a texture 4 wide, (1, 2) is entry 2 * 4 + 1 = 9.
    return static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) + static_cast<std::size_t>(x);
}

void Texture2D::SetPixel(int x, int y, const Color& color) {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
    pixels_[IndexOf(x, y)] = color;
    dirty_ = true;
}

Color Texture2D::GetPixel(int x, int y) const {
    return pixels_[IndexOf(std::clamp(x, 0, width_ - 1), std::clamp(y, 0, height_ - 1))];
}

bool Texture2D::SetPixels(const std::vector<Color>& colors) {
    // Keeps pixels_ at width * height entries, which IndexOf() relies on.
    if (colors.size() != pixels_.size()) return false;
    pixels_ = colors;
    dirty_ = true;
    return true;
}

void Texture2D::Fill(const Color& color) {
    std::fill(pixels_.begin(), pixels_.end(), color);
    dirty_ = true;
}

void Texture2D::Apply() {
    dirty_ = false;
    ++applyCount_;
}

}  // namespace platform
