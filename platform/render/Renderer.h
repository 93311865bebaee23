#pragma once
// Draws each frame into the window: the main camera's view of the scene (shapes, lighting, fog,
// particles, debug lines and immediate debug shapes), then the UI canvas and the debug GUI through Dear ImGui
// with the DejaVu font. It joins the frame as the rendering system; the window loop shows the result.
//
// While it lives it is Renderer::current() and its ImGui back end is the GUI's (Gui::backend());
// headless runs have neither.

#include <cstdint>
#include <memory>
#include <string>

#include <SDL.h>

#include "platform/render/DebugGeometryDrawer.h"
#include "platform/render/ImGuiGuiBackend.h"
#include "platform/render/SceneDrawer.h"
#include "platform/render/SpriteTextures.h"
#include "platform/render/Window.h"
#include "platform/scene/Gizmos.h"
#include "platform/scene/World.h"

struct ImGuiContext;
struct ImFont;

namespace platform {

class Renderer final : public FrameSystem {
  public:
    static constexpr const char* LOG_TAG = "[Renderer] ";
    static constexpr const char* FONT_FILE = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
    // For GUI styles that ask for a monospace face.
    static constexpr const char* MONO_FONT_FILE = "/usr/share/fonts/truetype/dejavu/DejaVuSansMono.ttf";

    // Needs the window's context current. Null with `error` set when the shaders do not build.
    static std::unique_ptr<Renderer> Create(Window& window, std::string& error);
    ~Renderer() override;
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    static Renderer* current();

    // Gives ImGui its share of the window's events (pointer and keys for the debug GUI).
    void ProcessEvent(const SDL_Event& event);
    void Render() override;

    // The 3D drawing: its options (culling, level of detail) and what the last frame drew.
    SceneDrawer& sceneDrawer() { return *drawer_; }

    // False when ImGui fell back to its own font (the DejaVu file is missing).
    bool usesDejaVu() const { return usesDejaVu_; }

  private:
    explicit Renderer(Window& window);
    void LoadFonts();
    void DrawScene();
    void DrawOverlay();
    void ApplyQualityChanges();

    Window& window_;
    ImGuiContext* imgui_ = nullptr;
    ImFont* guiFont_ = nullptr;
    ImFont* canvasFont_ = nullptr;
    ImFont* monoFont_ = nullptr;
    bool usesDejaVu_ = false;
    bool warnedNoCamera_ = false;
    std::unique_ptr<SceneDrawer> drawer_;
    // Debug lines (gizmo lines among them) and immediate debug shapes over the scene.
    std::unique_ptr<DebugGeometryDrawer> debugGeometry_;
    Delegate<void(const GizmoLine&)> onGizmoLine_;
    std::unique_ptr<ImGuiGuiBackend> gui_;
    SpriteTextures sprites_;
    std::uint64_t qualityChanges_ = 0;
};

}  // namespace platform
