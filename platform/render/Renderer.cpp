/*
 * Owns the ImGui context and the drawers, and runs a frame in two layers. Create builds the
 * shaders first, since they can fail, then the context, the fonts, the GUI back end and the ImGui
 * back ends, each needing the ones before it. Render picks up quality changes, clears the window,
 * draws the scene inside the camera's rectangle and then lays the overlay over the whole window.
 * The destructor takes the shared hooks back before the context and its fonts go.
 */
#include "platform/render/Renderer.h"

#include <cfloat>
#include <filesystem>

#include <backends/imgui_impl_opengl3.h>
#include <backends/imgui_impl_sdl.h>
#include <imgui.h>

#include "platform/camera/Camera.h"
#include "platform/core/Log.h"
#include "platform/data/QualitySettings.h"
#include "platform/gui/Gui.h"
#include "platform/render/Gl.h"
#include "platform/render/GraphicsDeviceQuery.h"
#include "platform/render/ImGuiUiPainter.h"
#include "platform/scene/DebugLines.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RichText.h"

namespace platform {

namespace {

Renderer* currentRenderer = nullptr;

// Latin with its common extensions, general punctuation and the euro sign.
const ImWchar kGlyphRanges[] = {0x0020, 0x00FF, 0x0100, 0x017F, 0x2000, 0x206F, 0x20AC, 0x20AC, 0};
constexpr float kGuiFontPixels = 16.0f;
// Canvas text is drawn at any size from one large rasterisation, which scales down cleanly.
constexpr float kCanvasFontPixels = 64.0f;

}  // namespace

Renderer* Renderer::current() {
    return currentRenderer;
}

Renderer::Renderer(Window& window) : window_(window) {}

std::unique_ptr<Renderer> Renderer::Create(Window& window, std::string& error) {
    std::unique_ptr<Renderer> renderer(new Renderer(window));
    renderer->drawer_ = std::make_unique<SceneDrawer>();
    // Until here no context exists and no hook is installed, so a failed build can simply drop the
    // renderer.
    if (!renderer->drawer_->ok()) {
        error = renderer->drawer_->error();
        return nullptr;
    }
    renderer->debugGeometry_ = std::make_unique<DebugGeometryDrawer>();
    if (!renderer->debugGeometry_->ok()) {
        error = renderer->debugGeometry_->error();
        return nullptr;
    }
    // In the window gizmo lines show as debug lines of their frame.
    renderer->onGizmoLine_ = Delegate<void(const GizmoLine&)>(
        [](const GizmoLine& line) { DebugLines::Draw(line.from, line.to, line.color); });
    // The delegate is kept in a member because the destructor needs the same one to unsubscribe.
    Gizmos::OnLine() += renderer->onGizmoLine_;
    IMGUI_CHECKVERSION();
    renderer->imgui_ = ImGui::CreateContext();
    ImGuiIO& io = ImGui::GetIO();
    io.IniFilename = nullptr;  // no imgui.ini dropped into the working directory
    io.LogFilename = nullptr;
    renderer->LoadFonts();
    renderer->gui_ = std::make_unique<ImGuiGuiBackend>(*renderer->guiFont_);
    renderer->gui_->SetMonospaceFont(renderer->monoFont_);
    Gui::SetBackend(renderer->gui_.get());
    // Link hit tests measure with the font the labels are drawn in.
    ImFont* canvasFont = renderer->canvasFont_;
    // The width has no limit and no wrapping, so the result is that of the text as laid out
    // without automatic breaks. The lambda holds a bare font pointer, valid as long as the ImGui
    // context.
    TextMeasure::Install([canvasFont](std::string_view utf8, float fontSize) {
        return canvasFont->CalcTextSizeA(fontSize, FLT_MAX, 0.0f, utf8.data(), utf8.data() + utf8.size()).x;
    });
    ImGui_ImplSDL2_InitForOpenGL(window.sdlWindow(), window.glContext());
    ImGui_ImplOpenGL3_Init("#version 330 core");
    // Set once nothing can fail any more, so current() does not return a half-built renderer.
    currentRenderer = renderer.get();
    DeviceInfo::SetGraphicsDevice(QueryGraphicsDevice());
    // The window's options set the first swap interval; later quality changes set it anew.
    QualitySettings::GetQualityLevel();
    // Taking the present count as already seen keeps the first frame from overriding the window's
    // swap interval.
    renderer->qualityChanges_ = QualitySettings::changeCount();
    return renderer;
}

Renderer::~Renderer() {
    Gizmos::OnLine() -= onGizmoLine_;
    // A renderer that failed in Create, or that a later one replaced, must not clear the other's
    // registration.
    if (currentRenderer == this) {
        currentRenderer = nullptr;
        DeviceInfo::SetGraphicsDevice(std::nullopt);
    }
    // The installed function uses a font that DestroyContext frees, so it has to go first; the
    // same holds for the GUI back end below.
    TextMeasure::Install(nullptr);
    gui_.reset();  // uninstalls itself from the GUI
    // Null when Create gave up before making the context; the back ends were then not started
    // either.
    if (imgui_ != nullptr) {
        ImGui_ImplOpenGL3_Shutdown();
        ImGui_ImplSDL2_Shutdown();
        ImGui::DestroyContext(imgui_);
    }
}

void Renderer::LoadFonts() {
    ImGuiIO& io = ImGui::GetIO();
    std::error_code ec;
    if (std::filesystem::is_regular_file(FONT_FILE, ec)) {
        // ImGui keeps the pointer to the ranges until the atlas is built, so they must outlive
        // this call. They are pairs of first and last character, ended by a zero.
        guiFont_ = io.Fonts->AddFontFromFileTTF(FONT_FILE, kGuiFontPixels, nullptr, kGlyphRanges);
        canvasFont_ = io.Fonts->AddFontFromFileTTF(FONT_FILE, kCanvasFontPixels, nullptr, kGlyphRanges);
    }
    usesDejaVu_ = guiFont_ != nullptr && canvasFont_ != nullptr;
    if (usesDejaVu_ && std::filesystem::is_regular_file(MONO_FONT_FILE, ec))
        monoFont_ = io.Fonts->AddFontFromFileTTF(MONO_FONT_FILE, kGuiFontPixels, nullptr, kGlyphRanges);
    if (!usesDejaVu_) {
        Log::Warning(LOG_TAG, std::string("font '") + FONT_FILE + "' not found; using ImGui's own");
        // Drops a font that loaded alone, so that the GUI and the canvas fall back together. The
        // monospace pointer is cleared with it, as it would belong to the emptied atlas.
        io.Fonts->Clear();
        monoFont_ = nullptr;
        guiFont_ = io.Fonts->AddFontDefault();
        canvasFont_ = guiFont_;
    }
    // Built now, so the GUI can measure text before the first frame.
    io.Fonts->Build();
}

void Renderer::ProcessEvent(const SDL_Event& event) {
    ImGui_ImplSDL2_ProcessEvent(&event);
}

void Renderer::ApplyQualityChanges() {
    if (QualitySettings::changeCount() == qualityChanges_) return;
    qualityChanges_ = QualitySettings::changeCount();
    // Counts of 1 and 2 both give interval 1; zero turns waiting off.
    SDL_GL_SetSwapInterval(QualitySettings::current().vSyncCount > 0 ? 1 : 0);
}

void Renderer::Render() {
    ApplyQualityChanges();
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, window_.width(), window_.height());
    // A scissor rectangle would also limit glClear and leave old pixels at the borders.
    glDisable(GL_SCISSOR_TEST);
    DrawScene();
    DrawOverlay();
}

void Renderer::DrawScene() {
    Camera* camera = Camera::main();
    const Color background = camera != nullptr ? camera->backgroundColor() : Color::black;
    glClearColor(background.r, background.g, background.b, 1.0f);
    glClearDepth(1.0);
    // glClear leaves the depth buffer untouched while depth writes are off.
    glDepthMask(GL_TRUE);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    if (camera == nullptr) {
        if (!warnedNoCamera_) Log::Warning(LOG_TAG, "no camera tagged \"MainCamera\": nothing to draw");
        // One warning per stretch without a camera, not one per frame; finding a camera arms it
        // again.
        warnedNoCamera_ = true;
        return;
    }
    warnedNoCamera_ = false;
    const Rect view = camera->pixelRect();
    const GLint x = Mathf::RoundToInt(view.x), y = Mathf::RoundToInt(view.y);
    const GLsizei w = Mathf::RoundToInt(view.width), h = Mathf::RoundToInt(view.height);
    // An empty rectangle skips the scene but not the overlay, which Render draws afterwards.
    if (w <= 0 || h <= 0) return;
    // The clear above ignored the viewport, so the window outside the camera's rectangle shows the
    // background colour.
    glViewport(x, y, w, h);
    drawer_->Draw(*camera);
    debugGeometry_->Draw(*camera);
    glViewport(0, 0, window_.width(), window_.height());
}

void Renderer::DrawOverlay() {
    ImGui_ImplOpenGL3_NewFrame();
    ImGui_ImplSDL2_NewFrame();
    ImGui::NewFrame();
    {
        // The background list lies behind all ImGui windows. It is filled after NewFrame, which
        // empties it, and before ImGui::Render, which closes the frame.
        ImGuiUiPainter painter(*ImGui::GetBackgroundDrawList(), static_cast<float>(window_.height()),
                               *canvasFont_, &sprites_);
        Canvas::PaintAll(painter);
    }
    // The debug GUI draws over the canvas.
    Gui::RunPass();
    ImGui::Render();
    ImGui_ImplOpenGL3_RenderDrawData(ImGui::GetDrawData());
}

}  // namespace platform
