#pragma once

#include "platform/core/Object.h"

// A logger of the engine logger's shape that drops everything, for silencing code.
class NoDebugLogger {
  public:
    template <class M>
    static void Log(const M&) {}
    template <class M>
    static void Log(const M&, const platform::Object*) {}
    template <class M>
    static void LogWarning(const M&) {}
    template <class M>
    static void LogWarning(const M&, const platform::Object*) {}
    template <class M>
    static void LogError(const M&) {}
    template <class M>
    static void LogError(const M&, const platform::Object*) {}
};
