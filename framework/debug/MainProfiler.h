#pragma once
// The application's profiler: made on first use on a scene object of its own that survives
// scene loads, switched off (inactive) until something enables it.

#include "framework/debug/DebugProfilerBase.h"

namespace VelmEngine {

class MainProfiler : public DebugProfilerBase {
    VELM_OBJECT(MainProfiler, DebugProfilerBase)

  public:
    static constexpr const char* LOG_TAG = "[MainProfiler] ";

    static MainProfiler* _pInstance();
    // The instance when one exists, without making one (for per-frame callers that must stay
    // free when profiling was never asked for).
    static MainProfiler* _pExisting() { return _instance.get(); }

  private:
    static inline platform::Ref<MainProfiler> _instance;
    static const bool staticsResetRegistered_;
};

}  // namespace VelmEngine
