#pragma once
// When a component that can run at several points of the frame does its work.

#include <cstdint>

#include "platform/core/FieldTraits.h"

namespace VelmEngine {

enum class EUpdateType : std::int32_t {
    UPDATE = 0,        // once per frame
    FIXED_UPDATE = 1,  // each physics step
    LATE_UPDATE = 2,   // after all per-frame updates
    MANUAL = 3,        // never by itself
};

}  // namespace VelmEngine

template <>
struct platform::EnumNames<VelmEngine::EUpdateType> {
    static constexpr const char* names[] = {"UPDATE", "FIXED_UPDATE", "LATE_UPDATE", "MANUAL"};
};
