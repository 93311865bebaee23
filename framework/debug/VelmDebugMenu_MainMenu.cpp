/*
 * Gives the first debug page two empty text columns and a switch for the main profiler, whose
 * caption and toggle both look up the profiler instance on each call.
 */
#include "framework/debug/VelmDebugMenu_MainMenu.h"

#include "framework/debug/MainProfiler.h"

VelmDebugMenu_MainMenu::VelmDebugMenu_MainMenu() : VelmDebugMenu_TwoInfoColumns(MENU_NAME) {
    AddInfoTextFunction([this] { return GetLeftDebugText(); }, [this] { return GetRightDebugText(); }, false);
}

std::string VelmDebugMenu_MainMenu::ProfilerCaption() {
    const VelmEngine::MainProfiler* profiler = VelmEngine::MainProfiler::_pInstance();
    return profiler != nullptr && profiler->_pIsEnabled() ? "PROFILER [X]" : "PROFILER [ ]";
}

void VelmDebugMenu_MainMenu::ToggleProfiler() {
    // Without a profiler instance the call changes nothing, and the caption stays at [ ].
    if (VelmEngine::MainProfiler* profiler = VelmEngine::MainProfiler::_pInstance(); profiler != nullptr)
        profiler->_pIsEnabled(!profiler->_pIsEnabled());
}
