#pragma once
// A display for window tests: the one DISPLAY names, or else a private Xvfb server started on
// first use and stopped when the test process ends. Tests skip when neither is possible.

#include <string>

#include <gtest/gtest.h>

namespace velm::test {

// True when DISPLAY names a display, starting Xvfb for this process when it was unset; false
// with `why` when there is none and Xvfb cannot be started.
bool EnsureDisplay(std::string& why);

// A display of this process's own, whatever DISPLAY names, for a test that drives the X server's
// one pointer: the windows of other tests sharing a display cannot take its presses. Children
// started afterwards inherit it. False with `why` when Xvfb cannot be started.
bool UsePrivateDisplay(std::string& why);

}  // namespace velm::test

#define VELM_REQUIRE_DISPLAY()                                  \
    do {                                                        \
        std::string velmWhyNoDisplay;                           \
        if (!::velm::test::EnsureDisplay(velmWhyNoDisplay))     \
            GTEST_SKIP() << "no display: " << velmWhyNoDisplay; \
    } while (false)
