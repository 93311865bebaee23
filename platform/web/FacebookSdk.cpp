/*
 * Keeps one shared SDK pointer and hands out the stub whenever that pointer is empty, including
 * after a static reset.
 */
#include "platform/web/FacebookSdk.h"

#include "platform/core/StaticReset.h"

namespace platform {

namespace {

// Being function-local, the pointer is constructed on first use, whatever the static
// initialisation order.
std::shared_ptr<IFacebookSdk>& Installed() {
    static std::shared_ptr<IFacebookSdk> installed;
    return installed;
}

const bool kResetRegistered = StaticReset::Register([] { Installed().reset(); });

}  // namespace

IFacebookSdk& FacebookSdk::Get() {
    (void)kResetRegistered;
    static FacebookSdkStub stubSdk;
    IFacebookSdk& stub = stubSdk;
    return Installed() ? *Installed() : stub;
}

void FacebookSdk::Set(std::shared_ptr<IFacebookSdk> sdk) {
    Installed() = std::move(sdk);
}

}  // namespace platform
