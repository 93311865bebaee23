#pragma once
// Where the body of a web request goes: a byte buffer, a texture (decoded when the body is
// complete) or an asset bundle (checked when the body is complete).

#include <cstddef>
#include <memory>
#include <string>

#include "platform/scene/Texture2D.h"
#include "platform/web/AssetBundle.h"

namespace platform {

class DownloadReceiver {
  public:
    virtual ~DownloadReceiver() = default;

    // The transport hands over the body as it arrives, then calls Complete once.
    void Receive(const char* bytes, std::size_t size) { data_.append(bytes, size); }
    void Complete() {
        if (done_) return;
        done_ = true;
        OnComplete();
    }

    bool isDone() const { return done_; }
    const std::string& data() const { return data_; }
    // The body as UTF-8 text.
    const std::string& text() const { return data_; }

  protected:
    virtual void OnComplete() {}

  private:
    std::string data_;
    bool done_ = false;
};

class BufferReceiver final : public DownloadReceiver {};

class TextureReceiver final : public DownloadReceiver {
  public:
    // The decoded image once complete; none while receiving or when the body is no image.
    const std::shared_ptr<Texture2D>& texture() const { return texture_; }

  protected:
    void OnComplete() override;

  private:
    std::shared_ptr<Texture2D> texture_;
};

class BundleReceiver final : public DownloadReceiver {
  public:
    explicit BundleReceiver(std::string url) : url_(std::move(url)) {}
    // The bundle once complete; none while receiving or when the body is no bundle.
    const std::shared_ptr<AssetBundle>& bundle() const { return bundle_; }

  protected:
    void OnComplete() override;

  private:
    std::string url_;
    std::shared_ptr<AssetBundle> bundle_;
};

}  // namespace platform
