/*
 * Gives the test components their shared journal and registers them by name; Probe also exposes
 * four fields and one method to reflection.
 */
#include "tests/platform/scene/Probe.h"

namespace velm::test {

std::vector<std::string>& Journal() {
    // Lives until the program ends, so each test must clear it.
    static std::vector<std::string> journal;
    return journal;
}

void Probe::Reflect(platform::TypeBuilder<Probe>& type) {
    type.Field("_value", &Probe::_value)
        .Field("_target", &Probe::_target)
        .Field("_peer", &Probe::_peer)
        .Field("_numbers", &Probe::_numbers)
        .Method("Ping", &Probe::Ping);
}
VELM_DEFINE_TYPE(Probe, "Velm.Tests.Probe")

void UpdateOnly::Reflect(platform::TypeBuilder<UpdateOnly>&) {}
VELM_DEFINE_TYPE(UpdateOnly, "Velm.Tests.UpdateOnly")

}  // namespace velm::test
