/*
 * Registers four member functions of EventProbe with the type builder under string names and
 * defines the type's full name.
 */
#include "tests/platform/animation/AnimationFixture.h"

namespace velm::test {

void EventProbe::Reflect(platform::TypeBuilder<EventProbe>& type) {
    type.Method("attack", &EventProbe::attack)
        .Method("hit", &EventProbe::hit)
        .Method("say", &EventProbe::say)
        .Method("boom", &EventProbe::boom);
}
VELM_DEFINE_TYPE(EventProbe, "Velm.Tests.EventProbe")

}  // namespace velm::test
