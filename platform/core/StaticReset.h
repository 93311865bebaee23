#pragma once
// Per-type statics (singletons, registries, caches) register how to return to their start
// state, so that tests can begin from a clean process state.

#include <functional>

namespace platform {

class StaticReset {
  public:
    // Registers `reset`; returns true so it can initialise a static flag.
    static bool Register(std::function<void()> reset);
    // Runs every registered reset, newest first.
    static void ResetAll();
};

}  // namespace platform
