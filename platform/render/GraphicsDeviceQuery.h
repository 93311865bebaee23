#pragma once
// What the current OpenGL context says about its device, for the device information.

#include "platform/device/DeviceInfo.h"

namespace platform {

// Needs a current OpenGL 3.3 core context.
GraphicsDeviceProperties QueryGraphicsDevice();

}  // namespace platform
