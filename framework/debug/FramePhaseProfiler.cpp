/*
 * Turns the world's phase callbacks into profiler sections, for an optional run profiler and for
 * the main profiler while it is enabled. The run profiler gets plain begin and end pairs until
 * DumpRun closes it. The main profiler's render section ends at the GUI event or at the phase's
 * end, whichever comes first, and `_mainRenderOpen` keeps the second of them from ending it again.
 */
#include "framework/debug/FramePhaseProfiler.h"

#include <fstream>

#include "framework/debug/MainProfiler.h"
#include "platform/core/Log.h"
#include "platform/gui/Gui.h"

namespace {
VelmEngine::MainProfiler* RecordingMainProfiler() {
    VelmEngine::MainProfiler* profiler = VelmEngine::MainProfiler::_pExisting();
    return profiler != nullptr && profiler->_pIsEnabled() ? profiler : nullptr;
}
}  // namespace

FramePhaseProfiler::FramePhaseProfiler(bool keepRunProfile) {
    if (keepRunProfile) {
        _runProfiler = std::make_unique<DebugProfiler>(RUN_PROFILER_SECTIONS);
        _runProfiler->Reset();
    }
    platform::World::Get().SetPhaseListener(this);
    // Before the main profiler's own handler, which subscribes when it is switched on.
    _onGui = platform::Delegate<void()>::Bind(this, &FramePhaseProfiler::OnGui);
    platform::Gui::onGui() += _onGui;
}

FramePhaseProfiler::~FramePhaseProfiler() {
    platform::Gui::onGui() -= _onGui;
    // Another listener may have taken the slot since, and it must stay installed.
    if (platform::World::Get().phaseListener() == this) platform::World::Get().SetPhaseListener(nullptr);
}

void FramePhaseProfiler::OnPhaseBegin(platform::FramePhase phase) {
    if (_runProfiler) _runProfiler->BeginSection(platform::ToString(phase));
    if (VelmEngine::MainProfiler* main = RecordingMainProfiler()) {
        main->BeginSection(platform::ToString(phase));
        // Set where a section was really begun, so a main profiler enabled halfway through the
        // render phase is not asked to end one.
        _mainRenderOpen = phase == platform::FramePhase::Render;
    }
}

void FramePhaseProfiler::OnPhaseEnd(platform::FramePhase phase) {
    if (_runProfiler) _runProfiler->EndSection();
    if (phase == platform::FramePhase::Render) {
        EndMainRender();
        return;
    }
    if (VelmEngine::MainProfiler* main = RecordingMainProfiler()) main->EndSection();
}

void FramePhaseProfiler::OnGui() {
    EndMainRender();
}

void FramePhaseProfiler::EndMainRender() {
    if (!_mainRenderOpen) return;
    // Cleared before the lookup, so the flag does not linger if the main profiler was switched off
    // in between.
    _mainRenderOpen = false;
    if (VelmEngine::MainProfiler* main = RecordingMainProfiler()) main->EndSection();
}

std::string FramePhaseProfiler::DumpRun() {
    if (!_runProfiler) return {};
    _runProfiler->FinalizeFrame();
    return _runProfiler->Dump();
}

bool FramePhaseProfiler::WriteRunDump(const std::string& path) {
    const std::string text = DumpRun();
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << text;
    // Closing flushes the stream, so the test below also catches a failure of the last write.
    out.close();
    if (!out) {
        platform::Log::Error(LOG_TAG, "Cannot write the profile to " + path);
        return false;
    }
    return true;
}
