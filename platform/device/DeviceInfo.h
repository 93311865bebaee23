#pragma once
// What the machine is: processor count, memory and graphics memory in MB, model and system
// names. Read from SDL and /proc (and /sys for the model and video memory) unless a source is
// set; FakeDeviceInfo gives fixed values for tests.

#include <memory>
#include <string>

namespace platform {

struct DeviceInformation {
    int processorCount = 0;
    int systemMemorySize = 0;    // MB
    int graphicsMemorySize = 0;  // MB; 0 when the machine does not say
    std::string deviceModel;
    std::string operatingSystem;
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
};

}  // namespace platform
