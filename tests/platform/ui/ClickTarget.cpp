/*
 * Registers under their names the ClickTarget methods that event data can call, among them one
 * that throws for the error tests.
 */
#include "tests/platform/ui/ClickTarget.h"

#include <stdexcept>

namespace velm::test {

void ClickTarget::Fail() {
    throw std::runtime_error("boom");
}

void ClickTarget::Reflect(platform::TypeBuilder<ClickTarget>& type) {
    type.Method("Continue", &ClickTarget::Continue)
        .Method("Throw", &ClickTarget::Throw)
        .Method("Fail", &ClickTarget::Fail);
}

VELM_DEFINE_TYPE(ClickTarget, "Velm.Tests.ClickTarget")

}  // namespace velm::test
