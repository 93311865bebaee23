/*
 * Holds the one installed platform behind a shared pointer and answers with a static stub while
 * that pointer is null. The registered reset empties the pointer, which brings the stub back.
 */
#include "platform/device/AndroidPlatform.h"

#include <fstream>

#include "platform/core/StaticReset.h"

namespace platform {

namespace {

std::shared_ptr<IAndroidPlatform>& Installed() {
    static std::shared_ptr<IAndroidPlatform> installed;
    return installed;
}

const bool kResetRegistered = StaticReset::Register([] { Installed().reset(); });

}  // namespace

std::optional<std::string> AndroidPlatformStub::ReadFirstLine(const std::string& path) {
    std::ifstream in(path);
    std::string line;
    // An empty file gives none, whereas a blank first line gives an empty string.
    if (!in || !std::getline(in, line)) return std::nullopt;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    return line;
}

IAndroidPlatform& AndroidPlatform::Get() {
    (void)kResetRegistered;
    static AndroidPlatformStub stubPlatform;
    IAndroidPlatform& stub = stubPlatform;
    return Installed() ? *Installed() : stub;
}

void AndroidPlatform::Set(std::shared_ptr<IAndroidPlatform> platform) {
    Installed() = std::move(platform);
}

}  // namespace platform
