#pragma once
// A scene bundle as received: a zip archive of scene, template and asset files. Reading its
// entries is the scene loader's business; here a bundle is only recognised and kept.

#include <memory>
#include <string>

namespace platform {

class AssetBundle {
  public:
    // None (with an error logged) unless `bytes` start like a zip archive.
    static std::shared_ptr<AssetBundle> LoadFromMemory(std::string bytes, std::string name = {});

    const std::string& name() const { return name_; }
    const std::string& bytes() const { return bytes_; }

    static constexpr const char* LOG_TAG = "[AssetBundle] ";

  private:
    AssetBundle(std::string bytes, std::string name) : name_(std::move(name)), bytes_(std::move(bytes)) {}
    std::string name_;
    std::string bytes_;
};

}  // namespace platform
