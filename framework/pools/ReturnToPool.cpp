/*
 * Compares the game time since the last StartTimer with the delay on each update and, once past
 * it, frees the object to its pool.
 */
#include "framework/pools/ReturnToPool.h"

#include "framework/pools/PrefabPool.h"
#include "platform/scene/Time.h"

void ReturnToPool::Reflect(platform::TypeBuilder<ReturnToPool>& type) {
    type.Field("_delay", &ReturnToPool::_delay).Field("_pool", &ReturnToPool::_pool);
}
VELM_DEFINE_TYPE(ReturnToPool, "ReturnToPool")

void ReturnToPool::_pPool(PrefabPool* pool) {
    _pool = platform::Ref<PrefabPool>(pool);
}

void ReturnToPool::StartTimer() {
    _timerStartTime = platform::Time::time();
}

void ReturnToPool::OnUpdate() {
    if (!sceneObject().activeInHierarchy()) return;
    // Strictly more is needed: with a delay of 2, exactly 2 seconds still waits.
    if (!(_delay < platform::Time::time() - _timerStartTime)) return;
    if (PrefabPool* pool = _pool.get()) pool->FreeInstance(&sceneObject());
}
