#pragma once
// The desktop/tablet store build's device flags. This target is no such build: the stub reports
// neither a mobile nor a desktop device; tests install their own.

#include <memory>

namespace platform {

class IStorePlatform {
  public:
    virtual ~IStorePlatform() = default;
    virtual bool IsDeviceMobile() const = 0;
    virtual bool IsDeviceDesktop() const = 0;
};

class StorePlatformStub final : public IStorePlatform {
  public:
    bool IsDeviceMobile() const override { return false; }
    bool IsDeviceDesktop() const override { return false; }
};

// A store platform for tests, answering from its fields.
class FakeStorePlatform final : public IStorePlatform {
  public:
    bool isDeviceMobile = false;
    bool isDeviceDesktop = false;
    bool IsDeviceMobile() const override { return isDeviceMobile; }
    bool IsDeviceDesktop() const override { return isDeviceDesktop; }
};

// The installed platform; the stub until one is set (null restores the stub).
class StorePlatform {
  public:
    static const IStorePlatform& Get();
    static void Set(std::shared_ptr<IStorePlatform> platform);
};

}  // namespace platform
