#pragma once
// An on-demand pool whose instances live for one frame: at the end of every frame it takes all
// of them back. Debug drawing draws its per-frame texts from such pools.

#include "framework/pools/OnDemandPrefabPool.h"
#include "platform/scene/Routine.h"

namespace VelmEngine {

template <class PoolType, class PrefabType>
class DebugRenderPrefabPool : public OnDemandPrefabPool<PoolType, PrefabType> {
    using OnDemandBase = OnDemandPrefabPool<PoolType, PrefabType>;
    VELM_OBJECT_TEMPLATE(DebugRenderPrefabPool, OnDemandBase, "DebugRenderPrefabPool",
                         "VelmEngine.DebugRenderPrefabPool")

  public:
    using Base = DebugRenderPrefabPool;
    static constexpr const char* LOG_TAG = "[DebugRenderPrefabPool] ";

    void OnAwake() override {
        OnDemandBase::OnAwake();
        _waitForEndOfFrame = platform::EndOfFrame{};
    }
    void OnEnable() override { this->StartRoutine(FreeAllAtEndOfFrames()); }

  private:
    platform::Routine FreeAllAtEndOfFrames() {
        while (this->isActiveAndEnabled()) {
            const platform::EndOfFrame wait = _waitForEndOfFrame;
            co_await wait;
            this->DestroyAllInstances();
        }
    }

    platform::EndOfFrame _waitForEndOfFrame;
};

}  // namespace VelmEngine
