/*
 * Ties a profiler's life to the component callbacks: created on awake, emptied on start and drawn
 * from the GUI event between enable and disable. OnGui finalizes, draws and resets in that order,
 * so a section begun after it belongs to the next tree.
 */
#include "framework/debug/DebugProfilerBase.h"

#include "platform/device/Screen.h"
#include "platform/gui/Gui.h"

namespace VelmEngine {

void DebugProfilerBase::Reflect(platform::TypeBuilder<DebugProfilerBase>& type) {
    type.Field("_maxSections", &DebugProfilerBase::_maxSections)
        .Field("_outputRectNorm", &DebugProfilerBase::_outputRectNorm);
}
VELM_DEFINE_TYPE(DebugProfilerBase, "VelmEngine.DebugProfilerBase")

bool DebugProfilerBase::_pIsEnabled() const {
    return sceneObject().activeSelf();
}
void DebugProfilerBase::_pIsEnabled(bool value) {
    sceneObject().SetActive(value);
}

void DebugProfilerBase::OnAwake() {
    _profiler = std::make_unique<DebugProfiler>(_maxSections);
}

void DebugProfilerBase::OnStart() {
    _profiler->Reset();
}

void DebugProfilerBase::OnEnable() {
    // Kept in a member so that OnDisable takes off the same delegate.
    _onGui = platform::Delegate<void()>::Bind(this, &DebugProfilerBase::OnGui);
    platform::Gui::onGui() += _onGui;
}

void DebugProfilerBase::OnDisable() {
    platform::Gui::onGui() -= _onGui;
}

void DebugProfilerBase::OnGui() {
    if (!_profiler) return;
    _profiler->FinalizeFrame();
    const auto w = static_cast<float>(platform::Screen::width());
    const auto h = static_cast<float>(platform::Screen::height());
    // Scaled on each pass, so a resized display is followed: 0.25 to 0.75 of 1000 pixels gives 250
    // to 750.
    _outputRectScreen_ = platform::Rect::MinMaxRect(_outputRectNorm.xMin() * w, _outputRectNorm.yMin() * h,
                                                    _outputRectNorm.xMax() * w, _outputRectNorm.yMax() * h);
    _profiler->RenderGui(_outputRectScreen_);
    _profiler->Reset();
}

}  // namespace VelmEngine
