#pragma once
// Components for pooled templates in the tests: they record the pool's calls.

#include <string>
#include <vector>

#include "framework/pools/PrefabPool.h"
#include "platform/scene/Component.h"

namespace velm::test {

class PoolProbe : public platform::Component, public PrefabPool::IPoolCallbacks {
    VELM_OBJECT(PoolProbe, platform::Component)

  public:
    std::string _label;
    platform::Ref<PrefabPool> pool;
    int instantiated = 0;
    int drawn = 0;
    int awakened = 0;
    void OnInstantiated(PrefabPool& p) override;
    void OnDrawnFromPool() override { ++drawn; }
    void OnAwake() override { ++awakened; }
};

// Throws from OnInstantiated.
class ThrowingProbe : public platform::Component, public PrefabPool::IPoolCallbacks {
    VELM_OBJECT(ThrowingProbe, platform::Component)

  public:
    void OnInstantiated(PrefabPool&) override;
    void OnDrawnFromPool() override {}
};

// Destroys its own copy in OnInstantiated while `failCopies` is above 0, so the copy fails.
class FailingProbe : public platform::Component, public PrefabPool::IPoolCallbacks {
    VELM_OBJECT(FailingProbe, platform::Component)

  public:
    static int& failCopies();
    void OnInstantiated(PrefabPool&) override;
    void OnDrawnFromPool() override {}
};

// Creation order of every PoolProbe copy, by label and copy number.
std::vector<const PoolProbe*>& CreatedProbes();

}  // namespace velm::test
