/*
 * Checks that creating the component writes its configured timeout to the device's screen setting,
 * and that an unknown negative value is refused with an error.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "game/Effects.h"
#include "platform/device/Screen.h"
#include "tests/game/effects/EffectsFixture.h"

namespace velm::test {
namespace {

using Timeout = SetScreenSleepTimeout::ESleepTimeout;

class SetScreenSleepTimeoutTest : public EffectsFixture {};

TEST_F(SetScreenSleepTimeoutTest, SetsTheDevicesTimeoutWhenCreatedAndRefusesUnknownNegatives) {
    struct Case {
        Timeout setting;
        int expected;
    };
    const Case cases[] = {
        {Timeout::NEVER_SLEEP, -1}, {Timeout::SYSTEM_SETTING, -2}, {static_cast<Timeout>(-7), 30}};
    for (const Case& c : cases) {
        // Starting from 30, a value no case sets, tells a refused setting apart from one that was
        // written. Without the reset, a case would inherit the previous result.
        platform::Screen::sleepTimeout(30);
        Make<SetScreenSleepTimeout>("Sleep", [&](SetScreenSleepTimeout& s) { s._sleepTimeout = c.setting; });
        EXPECT_EQ(platform::Screen::sleepTimeout(), c.expected);
    }
    EXPECT_EQ(log_.Errors(),
              std::vector<std::string>{"[SetScreenSleepTimeout] Unknown sleep timeout -7; left as it is"});
}

}  // namespace
}  // namespace velm::test
