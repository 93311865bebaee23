#pragma once
// What the machine is: processor count, memory and graphics memory in MB, model and system
// names, what it can sense, and what its graphics device can do. Read from SDL and /proc (and
// /sys for the model and video memory) unless a source is set; the graphics device is what the
// renderer found when it made its context (a null device without one). FakeDeviceInfo gives
// fixed values for tests.

#include <memory>
#include <optional>
#include <string>

namespace platform {

enum class DeviceType { Unknown, Handheld, Console, Desktop };
enum class NPOTSupport { None, Restricted, Full };
enum class GraphicsDeviceType { Null, OpenGLCore };
std::string ToString(DeviceType value);
std::string ToString(NPOTSupport value);
std::string ToString(GraphicsDeviceType value);

// What the renderer's context reports.
struct GraphicsDeviceProperties {
    GraphicsDeviceType deviceType = GraphicsDeviceType::Null;
    std::string deviceName = "Null Device";
    std::string deviceVendor;
    std::string deviceVersion;
    int deviceID = 0;  // PCI ids; OpenGL does not say
    int deviceVendorID = 0;
    int shaderLevel = 0;  // the shading language version times ten (33 for GLSL 3.30)
    bool multiThreaded = false;
    int maxTextureSize = 0;
    NPOTSupport npotSupport = NPOTSupport::None;
    int supportedRenderTargetCount = 0;
    bool supports3DTextures = false;
    bool supportsComputeShaders = false;
    bool supportsImageEffects = false;
    bool supportsRenderTextures = false;
    bool supportsRenderToCubemap = false;
    bool supportsShadows = false;
    bool supportsSparseTextures = false;
};

struct DeviceInformation {
    int processorCount = 0;
    int systemMemorySize = 0;    // MB
    int graphicsMemorySize = 0;  // MB; 0 when the machine does not say
    std::string deviceModel;
    std::string operatingSystem;
    std::string deviceName{};  // the host name
    DeviceType deviceType = DeviceType::Unknown;
    std::string processorType{};
    bool supportsAccelerometer = false;
    bool supportsGyroscope = false;
    bool supportsLocationService = false;
    bool supportsVibration = false;
    GraphicsDeviceProperties graphics{};
};

class IDeviceInfoSource {
  public:
    virtual ~IDeviceInfoSource() = default;
    virtual DeviceInformation Read() = 0;
};

// This machine.
class SystemDeviceInfo : public IDeviceInfoSource {
  public:
    DeviceInformation Read() override;
};

class FakeDeviceInfo : public IDeviceInfoSource {
  public:
    explicit FakeDeviceInfo(DeviceInformation info) : info_(std::move(info)) {}
    DeviceInformation Read() override {
        ++reads;
        return info_;
    }
    void Set(DeviceInformation info) { info_ = std::move(info); }
    int reads = 0;

  private:
    DeviceInformation info_;
};

class DeviceInfo {
  public:
    // Read afresh from the source on every call.
    static DeviceInformation Current();
    // None restores this machine.
    static void SetSource(std::shared_ptr<IDeviceInfoSource> source);
    // The renderer's graphics device while it has a context; none goes back to the null device.
    static void SetGraphicsDevice(std::optional<GraphicsDeviceProperties> device);
};

}  // namespace platform
