/*
 * Forwards both device questions to the store platform that Get() returns at each call.
 */
#include "framework/util/UwpUtils.h"

#include "platform/device/StorePlatform.h"

bool UwpUtils::_pIsDeviceMobile() {
    return platform::StorePlatform::Get().IsDeviceMobile();
}

bool UwpUtils::_pIsDeviceDesktop() {
    return platform::StorePlatform::Get().IsDeviceDesktop();
}
