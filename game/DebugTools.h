#pragma once
// The game's page of the debug menu, "Performance": switches the frame-rate read-out and the
// main profiler on and off, and times the frame's phases as profiler sections (unless the
// program already does, for a profile written at exit).

#include <memory>

#include "framework/debug/DebugFPSDisplay.h"
#include "framework/debug/FramePhaseProfiler.h"
#include "framework/debug/VelmDebugMenu.h"
#include "platform/core/Ref.h"
#include "platform/math/Rect.h"
#include "platform/scene/Component.h"

class GameDebugMenu : public platform::Component {
    VELM_OBJECT(GameDebugMenu, platform::Component)

  public:
    static constexpr const char* LOG_TAG = "[GameDebugMenu] ";
    static constexpr const char* MENU_NAME = "Performance";

    platform::Ref<DebugFPSDisplay> _fpsDisplay;
    // Where the profiler's box goes when it is switched on, in fractions of the display.
    platform::Rect _profilerRect = platform::Rect(0, 0, 1, 1);

    void ToggleFrameRate();
    void ToggleProfiler();
    std::string InfoText() const;
    const std::shared_ptr<VelmDebugMenu>& menu() const { return _menu; }

    void OnAwake() override;
    void OnDestroyed() override;

  private:
    std::shared_ptr<VelmDebugMenu> _menu;
    std::unique_ptr<FramePhaseProfiler> _phaseProfiler;
};
