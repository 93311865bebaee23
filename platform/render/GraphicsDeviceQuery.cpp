/*
 * Reads the strings and limits of the current OpenGL context into one GraphicsDeviceProperties
 * record. The feature flags are set without asking the driver, as the context's version already
 * guarantees them.
 */
#include "platform/render/GraphicsDeviceQuery.h"

#include <cstdio>

#include "platform/render/Gl.h"

namespace platform {

namespace {

std::string GlText(GLenum name) {
    const auto* text = reinterpret_cast<const char*>(glGetString(name));
    // glGetString returns null on an error, and a std::string must not be built from null.
    return text != nullptr ? std::string(text) : std::string();
}

int GlInteger(GLenum name) {
    GLint value = 0;
    glGetIntegerv(name, &value);
    return value;
}

// "3.30 NVIDIA ..." gives 33.
int ShaderLevel(const std::string& version) {
    int major = 0, minor = 0;
    // A version that is empty or does not start with two numbers gives level 0.
    if (std::sscanf(version.c_str(), "%d.%d", &major, &minor) != 2) return 0;
    // Only the first digit of the minor number counts: "4.60" is read as 4 and 60, and gives 46.
    while (minor >= 10)
        minor /= 10;
    return major * 10 + minor;
}

}  // namespace

GraphicsDeviceProperties QueryGraphicsDevice() {
    GraphicsDeviceProperties device;
    device.deviceType = GraphicsDeviceType::OpenGLCore;
    device.deviceName = GlText(GL_RENDERER);
    device.deviceVendor = GlText(GL_VENDOR);
    device.deviceVersion = "OpenGL " + GlText(GL_VERSION);
    device.shaderLevel = ShaderLevel(GlText(GL_SHADING_LANGUAGE_VERSION));
    device.maxTextureSize = GlInteger(GL_MAX_TEXTURE_SIZE);
    device.supportedRenderTargetCount = GlInteger(GL_MAX_DRAW_BUFFERS);
    // What every OpenGL 3.3 core context has; compute shaders and sparse textures need 4.3+.
    device.npotSupport = NPOTSupport::Full;
    device.supports3DTextures = true;
    device.supportsImageEffects = true;
    device.supportsRenderTextures = true;
    device.supportsRenderToCubemap = true;
    device.supportsShadows = true;
    return device;
}

}  // namespace platform
