/*
 * Puts a page in the debug menu whose two buttons switch the frame-rate display and the main
 * profiler. The button labels and the info text are functions that read the current state when
 * called, so no on/off flag is kept here that could drift from it. OnAwake builds and registers
 * the page; OnDestroyed takes it out again, because its callbacks hold `this`.
 */
#include "game/DebugTools.h"

#include "framework/debug/MainProfiler.h"
#include "framework/debug/VelmDebugMenuButton.h"
#include "framework/debug/VelmDebugMenuManager.h"
#include "platform/scene/World.h"

void GameDebugMenu::Reflect(platform::TypeBuilder<GameDebugMenu>& type) {
    type.Field("_fpsDisplay", &GameDebugMenu::_fpsDisplay)
        .Field("_profilerRect", &GameDebugMenu::_profilerRect);
}
VELM_DEFINE_TYPE(GameDebugMenu, "GameDebugMenu")

namespace {
const char* OnOff(bool on) {
    return on ? "On" : "Off";
}
bool ProfilerOn() {
    // No existing profiler counts as off, so showing a label works without one.
    const VelmEngine::MainProfiler* profiler = VelmEngine::MainProfiler::_pExisting();
    return profiler != nullptr && profiler->_pIsEnabled();
}
}  // namespace

void GameDebugMenu::OnAwake() {
    // A listener already set on the world keeps its place; _phaseProfiler then stays null and the
    // reset in OnDestroyed does nothing.
    if (platform::World::Get().phaseListener() == nullptr)
        _phaseProfiler = std::make_unique<FramePhaseProfiler>();
    _menu = std::make_shared<VelmDebugMenu>(MENU_NAME);
    VelmDebugMenu& menu = *_menu;
    menu.AddButton(std::make_shared<VelmDebugMenuButton>(
        menu, [this] { return std::string("FPS: ") + OnOff(_fpsDisplay && _fpsDisplay->enabled()); },
        [this] {
            ToggleFrameRate();
            _menu->RefreshText();
        }));
    menu.AddButton(std::make_shared<VelmDebugMenuButton>(
        menu, [] { return std::string("Profiler: ") + OnOff(ProfilerOn()); },
        [this] {
            ToggleProfiler();
            _menu->RefreshText();
        }));
    menu.AddInfoTextFunction([this] { return InfoText(); });
    VelmDebugMenuManager::RegisterRootDebugMenu(_menu);
}

void GameDebugMenu::OnDestroyed() {
    VelmDebugMenuManager::UnregisterRootDebugMenu(_menu.get());
    _phaseProfiler.reset();
}

void GameDebugMenu::ToggleFrameRate() {
    if (!_fpsDisplay) return;
    _fpsDisplay->enabled(!_fpsDisplay->enabled());
}

void GameDebugMenu::ToggleProfiler() {
    VelmEngine::MainProfiler* profiler = VelmEngine::MainProfiler::_pInstance();
    // The rectangle is handed over before the switch, so a profiler being turned on already has
    // its place.
    profiler->_outputRectNorm = _profilerRect;
    profiler->_pIsEnabled(!profiler->_pIsEnabled());
}

std::string GameDebugMenu::InfoText() const {
    const bool fpsOn = _fpsDisplay && _fpsDisplay->enabled();
    std::string text = std::string("Frame rate: ") + OnOff(fpsOn);
    if (fpsOn) text += " (" + _fpsDisplay->_pCurrentFpsString() + " fps)";
    return text + VelmDebugMenu::NEW_LINE + "Profiler: " + OnOff(ProfilerOn()) + VelmDebugMenu::NEW_LINE +
           "  sections: physics, updates, animation," + VelmDebugMenu::NEW_LINE + "  late updates, render";
}
