/*
 * Converts the current Time::Now reading to local time on each call.
 */
#include "platform/web/DeviceDate.h"

#include "platform/scene/Time.h"

namespace platform {

TickDateTime DeviceNow() {
    return TickDateTime::FromSystemClock(Time::Now()).ToLocalTime();
}

}  // namespace platform
