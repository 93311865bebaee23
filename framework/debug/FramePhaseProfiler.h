#pragma once
// Times the frame's phases (physics, updates, animation, late updates, render) as sections of
// the main profiler while it is switched on, and, when asked, of a run profiler that adds them up
// over the whole run (for a dump at exit). Switched off it costs a test per phase.
//
// The main profiler closes its frame in the GUI pass, which runs inside the render phase: the
// render section is closed when the GUI pass begins, so it times the scene's drawing.

#include <memory>
#include <string>

#include "framework/debug/DebugProfiler.h"
#include "platform/core/Delegate.h"
#include "platform/scene/World.h"

class FramePhaseProfiler final : public platform::FramePhaseListener {
  public:
    static constexpr const char* LOG_TAG = "[FramePhaseProfiler] ";
    static constexpr int RUN_PROFILER_SECTIONS = 16;

    // Installs itself as the current world's phase listener.
    explicit FramePhaseProfiler(bool keepRunProfile = false);
    ~FramePhaseProfiler() override;
    FramePhaseProfiler(const FramePhaseProfiler&) = delete;
    FramePhaseProfiler& operator=(const FramePhaseProfiler&) = delete;

    void OnPhaseBegin(platform::FramePhase phase) override;
    void OnPhaseEnd(platform::FramePhase phase) override;

    // The run's sections as text, its root closed now; empty without a run profile.
    std::string DumpRun();
    // Writes DumpRun() to `path`; false, with an error logged, when it cannot.
    bool WriteRunDump(const std::string& path);

  private:
    void OnGui();
    void EndMainRender();

    std::unique_ptr<DebugProfiler> _runProfiler;
    bool _mainRenderOpen = false;
    platform::Delegate<void()> _onGui;
};
