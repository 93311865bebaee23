#pragma once
// When a component initialises itself.

#include <cstdint>

#include "platform/core/FieldTraits.h"

namespace VelmEngine {

enum class EInitializeType : std::int32_t {
    AWAKE = 0,        // when the component is created
    START = 1,        // before its first frame
    MANUAL = 2,       // only when Initialize or SafeInitialize is called
    INIT_FACADE = 3,  // never by itself; an owner calls Initialize
};

const char* ToString(EInitializeType type);

}  // namespace VelmEngine

template <>
struct platform::EnumNames<VelmEngine::EInitializeType> {
    static constexpr const char* names[] = {"AWAKE", "START", "MANUAL", "INIT_FACADE"};
};
