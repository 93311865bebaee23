#pragma once
// Added by a PrefabPool to its instances when they should go back by themselves: frees its
// object to the pool once more than `_delay` seconds of game time have passed since the draw.

#include "framework/pools/IPoolCallbacks.h"
#include "platform/core/Ref.h"
#include "platform/core/Reflection.h"
#include "platform/scene/Component.h"

class ReturnToPool : public platform::Component, public VelmEngine::Pools::detail::IPoolCallbacks {
    VELM_OBJECT(ReturnToPool, platform::Component)

  public:
    float _delay = 0;

    PrefabPool* _pPool() const { return _pool.get(); }
    void _pPool(PrefabPool* pool);

    void StartTimer();

    void OnInstantiated(PrefabPool&) override {}
    void OnDrawnFromPool() override { StartTimer(); }
    void OnUpdate() override;

  private:
    platform::Ref<PrefabPool> _pool;
    float _timerStartTime = 0;
};
