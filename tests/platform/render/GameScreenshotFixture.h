#pragma once
// What the game's window screenshot tests share: the picture read as the UI lays things out,
// colour tests for lit shapes, tinted icons and glyphs, the Game scene's entries and templates,
// and a fixture that runs the game and lays its HUD out here as the game does on the same screen.

#include <stb_image.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <regex>
#include <set>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

#include "platform/data/AssetsFolder.h"
#include "platform/data/SceneFile.h"
#include "platform/device/Screen.h"
#include "platform/math/Color.h"
#include "platform/math/Rect.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "tests/platform/render/MiningGameProcess.h"
#include "tests/platform/render/SceneTypes.h"
#include "tests/platform/render/TestDisplay.h"
#include "tests/support/WorldFixture.h"

namespace velm::test {

namespace fs = std::filesystem;
using Json = nlohmann::json;
using Rgb = std::array<int, 3>;

inline constexpr int kWidth = 540;
inline constexpr int kHeight = 960;

// A screenshot addressed as the UI lays things out: pixels from the bottom-left corner, y up.
class Picture {
  public:
    explicit Picture(const fs::path& file)
        : pixels_(stbi_load(file.c_str(), &width_, &height_, &channels_, 3), &stbi_image_free) {}

    bool loaded() const { return pixels_ != nullptr; }
    int width() const { return width_; }
    int height() const { return height_; }
    platform::Rect bounds() const { return {0, 0, static_cast<float>(width_), static_cast<float>(height_)}; }

    // Calls visit(x, y, pixel) for every pixel whose centre lies in `area`.
    void ForEach(const platform::Rect& area, const std::function<void(int, int, const Rgb&)>& visit) const {
        const int x0 = std::max(0, static_cast<int>(std::ceil(area.xMin() - 0.5f)));
        const int x1 = std::min(width_, static_cast<int>(std::ceil(area.xMax() - 0.5f)));
        const int y0 = std::max(0, static_cast<int>(std::ceil(area.yMin() - 0.5f)));
        const int y1 = std::min(height_, static_cast<int>(std::ceil(area.yMax() - 0.5f)));
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x)
                visit(x, y, At(x, y));
    }
    int Count(const platform::Rect& area, const std::function<bool(const Rgb&)>& wanted) const {
        int count = 0;
        ForEach(area, [&](int, int, const Rgb& pixel) { count += wanted(pixel); });
        return count;
    }

  private:
    Rgb At(int x, int y) const {
        const auto row = static_cast<std::size_t>(height_ - 1 - y);
        const unsigned char* p =
            pixels_.get() + (row * static_cast<std::size_t>(width_) + static_cast<std::size_t>(x)) * 3;
        return {p[0], p[1], p[2]};
    }

    int width_ = 0;
    int height_ = 0;
    int channels_ = 0;
    std::unique_ptr<stbi_uc, void (*)(void*)> pixels_;
};

// A colour as it shows on a lit surface or in a tinted icon: the pixel is the colour scaled by a
// brightness in [darkest, brightest], give or take `tolerance` of the pixel's own length.
struct Shade {
    platform::Color colour;
    float tolerance;
    float darkest;
    float brightest;

    bool operator()(const Rgb& pixel) const {
        const std::array<float, 3> c{colour.r * 255, colour.g * 255, colour.b * 255};
        float dot = 0, cc = 0, pp = 0;
        for (std::size_t i = 0; i < 3; ++i) {
            dot += static_cast<float>(pixel[i]) * c[i];
            cc += c[i] * c[i];
            pp += static_cast<float>(pixel[i] * pixel[i]);
        }
        if (cc <= 0 || pp <= 0) return false;
        const float brightness = dot / cc;
        float off = 0;
        for (std::size_t i = 0; i < 3; ++i) {
            const float d = static_cast<float>(pixel[i]) - brightness * c[i];
            off += d * d;
        }
        return off < tolerance * tolerance * pp && brightness >= darkest && brightness <= brightest;
    }
};

// A glyph's inside: each channel within a small step of the label's colour (edges blend darker).
inline std::function<bool(const Rgb&)> GlyphOf(const platform::Color& colour) {
    return [colour](const Rgb& pixel) {
        const std::array<float, 3> c{colour.r * 255, colour.g * 255, colour.b * 255};
        for (std::size_t i = 0; i < 3; ++i)
            if (std::abs(static_cast<float>(pixel[i]) - c[i]) > 48) return false;
        return true;
    };
}

inline bool Dark(const Rgb& pixel) {
    return pixel[0] + pixel[1] + pixel[2] < 3 * 80;
}

inline platform::Rect Intersection(const platform::Rect& a, const platform::Rect& b) {
    return platform::Rect::MinMaxRect(std::max(a.xMin(), b.xMin()), std::max(a.yMin(), b.yMin()),
                                      std::min(a.xMax(), b.xMax()), std::min(a.yMax(), b.yMax()));
}

// The middle half of a rectangle's height.
inline platform::Rect MiddleBand(const platform::Rect& r) {
    return {r.x, r.y + r.height / 4, r.width, r.height / 2};
}

inline Json ReadJson(const fs::path& file) {
    std::ifstream in(file);
    if (!in) throw std::runtime_error("cannot read " + file.string());
    return Json::parse(in);
}

// The entry at a "/"-separated path of names among `entries` and their children.
inline const Json& EntryAt(const Json& entries, std::string_view path) {
    const std::size_t slash = path.find('/');
    const std::string_view name = path.substr(0, slash);
    for (const Json& entry : entries)
        if (entry.value("name", "") == name) {
            if (slash == std::string_view::npos) return entry;
            static const Json none = Json::array();
            return EntryAt(entry.contains("children") ? entry.at("children") : none, path.substr(slash + 1));
        }
    throw std::runtime_error("no entry '" + std::string(name) + "' on the way to " + std::string(path));
}

// The colour a shape entry draws with.
inline platform::Color ShapeColour(const Json& entries, std::string_view path) {
    for (const Json& component : EntryAt(entries, path).value("components", Json::array()))
        if (component.value("type", "") == "ShapeRenderer") {
            const Json& c = component.at("fields").at("color");
            return {c.at(0).get<float>(), c.at(1).get<float>(), c.at(2).get<float>()};
        }
    throw std::runtime_error("no shape at " + std::string(path));
}

// The colour a mesh entry draws sub-mesh `submesh` with.
inline platform::Color MeshColour(const Json& entries, std::string_view path, std::size_t submesh = 0) {
    for (const Json& component : EntryAt(entries, path).value("components", Json::array()))
        if (component.value("type", "") == "MeshRenderer") {
            const Json& materials = component.at("fields").at("materials");
            const Json& c = materials.at(std::min(submesh, materials.size() - 1)).at("color");
            return {c.at(0).get<float>(), c.at(1).get<float>(), c.at(2).get<float>()};
        }
    throw std::runtime_error("no mesh at " + std::string(path));
}

// A template placed at `path` among `entries`, read from its file.
inline Json TemplateAt(const Json& entries, std::string_view path) {
    return ReadJson(platform::AssetsFolder::Templates() /
                    (EntryAt(entries, path).at("template").get<std::string>() + ".json"));
}

// The Game scene's HUD alone: its canvas and the rectangles, images and labels below it. The game's
// own components (and what they refer to) stay out: this executable has only the engine layer, and
// the layout needs nothing else.
inline Json HudOnly(Json entry) {
    static const std::set<std::string, std::less<>> kept{"Canvas", "RectTransform", "Image", "Text"};
    Json components = Json::array();
    for (const Json& component : entry.value("components", Json::array()))
        if (kept.contains(component.value("type", ""))) components.push_back(component);
    entry["components"] = components;
    if (entry.contains("children"))
        for (Json& child : entry["children"])
            child = HudOnly(child);
    return entry;
}

class GameScreenshotFixture : public WorldFixture {
  protected:
    void SetUp() override {
        WorldFixture::SetUp();
        RegisterSceneTypes();
        ASSERT_TRUE(fs::exists(MiningGame()))
            << MiningGame() << " is not built (set VELM_MINING_GAME to its path)";
        dir_ = fs::temp_directory_path() / ("velm-screenshot-test-" + std::to_string(getpid()));
        fs::create_directories(dir_);
    }
    void TearDown() override {
        std::error_code ec;
        fs::remove_all(dir_, ec);
        WorldFixture::TearDown();
    }

    platform::SceneObject& Object(const std::string& path) {
        platform::SceneObject* object = world().Find(path);
        if (object == nullptr) throw std::runtime_error("no " + path + " in the HUD");
        return *object;
    }
    platform::Rect ScreenRect(const std::string& path) {
        return platform::RectTransform::ScreenRectOf(Object(path));
    }
    template <class T>
    T& ComponentOf(const std::string& path) {
        T* component = Object(path).GetComponent<T>();
        if (component == nullptr)
            throw std::runtime_error("no " + std::string(T::StaticType().simpleName()) + " on " + path);
        return *component;
    }

    // The Game scene's HUD laid out here as the game lays it out on the same screen.
    void LayOutHud() {
        const Json game = ReadJson(platform::AssetsFolder::Scenes() / "Game.json");
        platform::Screen::SetSize(kWidth, kHeight);
        // Panels that open later are laid out too: every object active.
        std::function<void(Json&)> activate = [&activate](Json& entry) {
            entry.erase("active");
            if (entry.contains("children"))
                for (Json& child : entry["children"])
                    activate(child);
        };
        Json hud = HudOnly(EntryAt(game.at("objects"), "HUD"));
        activate(hud);
        const Json hudScene{{"objects", Json::array({hud})}};
        auto loaded = platform::SceneFile::LoadFromText(hudScene.dump(), "Game.json (HUD)", "HUD");
        ASSERT_TRUE(loaded.ok()) << loaded.FirstError();
        platform::Canvas::UpdateLayoutAll();
    }
    // Pixels of a label's colour inside its rectangle.
    int Inked(const Picture& picture, const std::string& label) {
        return picture.Count(ScreenRect(label), GlyphOf(ComponentOf<platform::Text>(label).color()));
    }

    fs::path dir_;
    std::string output_;
};

}  // namespace velm::test
