#pragma once
// What a pooled object's root components hear from their PrefabPool. Apart from the pool, so
// a pooled component needs only this header (the pool names it PrefabPool::IPoolCallbacks).

class PrefabPool;

namespace VelmEngine::Pools::detail {

class IPoolCallbacks {
  public:
    virtual ~IPoolCallbacks() = default;
    // Once, right after the copy is made; keep `pool` to hand the object back later.
    virtual void OnInstantiated(PrefabPool& pool) = 0;
    // Each time the object is handed out, after it was placed.
    virtual void OnDrawnFromPool() = 0;
};

}  // namespace VelmEngine::Pools::detail
