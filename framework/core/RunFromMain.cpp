/*
 * Latches a flag when the component wakes; until then a query logs a warning and answers false.
 */
#include "framework/core/RunFromMain.h"

#include "platform/core/Log.h"

void RunFromMain::Reflect(platform::TypeBuilder<RunFromMain>&) {}
VELM_DEFINE_TYPE(RunFromMain, "RunFromMain")

bool RunFromMain::_pDidRunFromMain() {
    if (!_didRunFromMain) platform::Log::Warning("[RunFromMain] Did not run from Main");
    return _didRunFromMain;
}

void RunFromMain::OnAwake() {
    _didRunFromMain = true;
}
