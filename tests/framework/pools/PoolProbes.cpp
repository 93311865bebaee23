/*
 * Provides probe components whose OnInstantiated hook records the call, throws, or destroys its
 * own object, so that tests can watch how a pool copes. Shared state sits in function statics that
 * register a reset callback on first use.
 */
#include "tests/framework/pools/PoolProbes.h"

#include <stdexcept>

#include "platform/core/StaticReset.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/World.h"

namespace velm::test {

// Lists probes in the order they were instantiated. The pointers do not own anything and may
// outlive their probes.
std::vector<const PoolProbe*>& CreatedProbes() {
    static std::vector<const PoolProbe*> probes;
    // A static initialiser runs once, so the reset callback is registered a single time however
    // often this is called.
    static const bool registered = platform::StaticReset::Register([] { probes.clear(); });
    (void)registered;
    return probes;
}

void PoolProbe::Reflect(platform::TypeBuilder<PoolProbe>& type) {
    type.Field("_label", &PoolProbe::_label);
}
VELM_DEFINE_TYPE(PoolProbe, "Tests.PoolProbe")

void PoolProbe::OnInstantiated(PrefabPool& p) {
    pool = platform::Ref<PrefabPool>(&p);
    ++instantiated;
    CreatedProbes().push_back(this);
}

void ThrowingProbe::Reflect(platform::TypeBuilder<ThrowingProbe>&) {}
VELM_DEFINE_TYPE(ThrowingProbe, "Tests.ThrowingProbe")

void ThrowingProbe::OnInstantiated(PrefabPool&) {
    throw std::runtime_error("probe refused");
}

void FailingProbe::Reflect(platform::TypeBuilder<FailingProbe>&) {}
VELM_DEFINE_TYPE(FailingProbe, "Tests.FailingProbe")

int& FailingProbe::failCopies() {
    static int count = 0;
    static const bool registered = platform::StaticReset::Register([] { count = 0; });
    (void)registered;
    return count;
}

void FailingProbe::OnInstantiated(PrefabPool&) {
    // The counter says how many further copies should fail. With 2, the first two calls destroy
    // their objects and the third returns here.
    if (failCopies() <= 0) return;
    --failCopies();
    // Destroys the object this probe sits on, so no member may be used afterwards.
    platform::DestroyImmediate(sceneObject());
}

}  // namespace velm::test
