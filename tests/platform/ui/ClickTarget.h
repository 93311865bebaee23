#pragma once
// A component whose data-callable methods record that they ran, for button and event tests.

#include <string>
#include <vector>

#include "platform/scene/Component.h"

namespace velm::test {

class ClickTarget : public platform::Component {
    VELM_OBJECT(ClickTarget, platform::Component)

  public:
    std::vector<std::string> calls;
    void Continue() { calls.push_back("Continue"); }
    void Throw(int count) { calls.push_back("Throw " + std::to_string(count)); }
    void Fail();
};

}  // namespace velm::test
