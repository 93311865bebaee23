/*
 * Serves the installed store platform, or a constant stub while none is set. Callers get a const
 * reference, so they can query the flags but not change them; the registered reset brings the stub
 * back.
 */
#include "platform/device/StorePlatform.h"

#include "platform/core/StaticReset.h"

namespace platform {

namespace {

std::shared_ptr<IStorePlatform>& Installed() {
    static std::shared_ptr<IStorePlatform> installed;
    return installed;
}

const bool kResetRegistered = StaticReset::Register([] { Installed().reset(); });

}  // namespace

const IStorePlatform& StorePlatform::Get() {
    (void)kResetRegistered;
    static const StorePlatformStub stubPlatform;
    const IStorePlatform& stub = stubPlatform;
    return Installed() ? *Installed() : stub;
}

void StorePlatform::Set(std::shared_ptr<IStorePlatform> platform) {
    Installed() = std::move(platform);
}

}  // namespace platform
