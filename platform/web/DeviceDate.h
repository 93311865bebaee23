#pragma once
// The device's clock (the world's clock, faked in tests) as a local date and time.

#include "platform/text/TickDateTime.h"

namespace platform {

TickDateTime DeviceNow();

}  // namespace platform
