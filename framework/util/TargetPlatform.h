#pragma once
// The platforms a build can target, and the one this build is.

#include "platform/core/FieldTraits.h"

namespace VelmEngine {

enum class ETargetPlatform {
    NULL_ = 0,
    STANDALONE = 1,
    ANDROID = 2,
    IOS = 3,
    WEBPLAYER = 4,
    WEBGL = 5,
    WSA = 6,
    TVOS = 7,
    SWITCH = 8
};

struct TargetPlatform {
    static constexpr ETargetPlatform CURRENT = ETargetPlatform::ANDROID;
};

}  // namespace VelmEngine

template <>
struct platform::EnumNames<VelmEngine::ETargetPlatform> {
    static constexpr const char* names[] = {"NULL",  "STANDALONE", "ANDROID", "IOS",   "WEBPLAYER",
                                            "WEBGL", "WSA",        "TVOS",    "SWITCH"};
};
