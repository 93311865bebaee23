#pragma once
// A component that owns a DebugProfiler, passes calls on only while its scene object is active,
// and in each GUI pass closes the frame's tree, draws it in a translucent box over
// `_outputRectNorm` of the display and starts the next frame's tree.

#include <memory>
#include <string>

#include "framework/debug/DebugProfiler.h"
#include "platform/core/Delegate.h"
#include "platform/core/Ref.h"
#include "platform/core/TypeName.h"
#include "platform/math/Rect.h"
#include "platform/scene/Component.h"
#include "platform/scene/SceneObject.h"

namespace VelmEngine {

class DebugProfilerBase : public platform::Component {
    VELM_OBJECT(DebugProfilerBase, platform::Component)

  public:
    static constexpr const char* LOG_TAG = "[DebugProfilerBase] ";

    int _maxSections = 128;
    // Fractions of the display, y from the top.
    platform::Rect _outputRectNorm = platform::Rect(0, 0, 1, 1);

    bool _pIsEnabled() const;
    void _pIsEnabled(bool value);
    bool _pIsShowAccumulated() const { return _profiler ? _profiler->IsShowAccumulated() : false; }
    void _pIsShowAccumulated(bool value) {
        if (_profiler) _profiler->IsShowAccumulated(value);
    }

    void BeginSection(const std::string& label, const std::string& firstSplitLabel = {}) {
        if (Recording()) _profiler->BeginSection(label, firstSplitLabel);
    }
    void EndSection(bool isDumpToConsole = false) {
        if (Recording()) _profiler->EndSection(isDumpToConsole);
    }
    void SplitSection(const std::string& splitLabel) {
        if (Recording()) _profiler->SplitSection(splitLabel);
    }
    void SetInt(const std::string& data, int value) {
        if (Recording()) _profiler->SetInt(data, value);
    }
    void Increment(const std::string& data) {
        if (Recording()) _profiler->Increment(data);
    }
    std::string Dump() { return _profiler ? _profiler->Dump() : std::string(); }
    DebugProfiler* profiler() const { return _profiler.get(); }
    const platform::Rect& _outputRectScreen() const { return _outputRectScreen_; }

    // Makes `instance` when it is missing or destroyed: a new scene object named after T's full
    // name, carrying a T, left inactive.
    template <class T>
    static void EnsureInstance(platform::Ref<T>& instance) {
        if (instance) return;
        platform::SceneObject& object = platform::SceneObject::Create(platform::FullNameOf<T>());
        instance = platform::Ref<T>(&object.AddComponent<T>());
        object.SetActive(false);
    }

    void OnAwake() override;
    void OnStart() override;
    void OnEnable() override;
    void OnDisable() override;

  private:
    bool Recording() const { return _profiler && sceneObject().activeSelf(); }
    void OnGui();

    std::unique_ptr<DebugProfiler> _profiler;
    platform::Rect _outputRectScreen_;
    platform::Delegate<void()> _onGui;
};

}  // namespace VelmEngine
