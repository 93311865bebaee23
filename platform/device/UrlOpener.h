#pragma once
// Opening a link outside the program (the system browser). Only http and https links leave the
// program: anything else (file:, javascript:, a local command...) is refused with a warning, so
// text from a label or a download cannot start local programs. The program installs the
// desktop's opener; tests install a RecordingUrlOpener; with none installed a link is logged and
// dropped.

#include <memory>
#include <string>
#include <vector>

namespace platform {

class UrlOpener {
  public:
    static constexpr const char* LOG_TAG = "[UrlOpener] ";

    virtual ~UrlOpener() = default;

    // Checks the link and hands it to the installed opener.
    static void OpenURL(const std::string& url);
    // True for an absolute http or https link without spaces or control characters.
    static bool IsOpenable(const std::string& url);
    static void Install(std::shared_ptr<UrlOpener> opener);

  protected:
    virtual void Open(const std::string& url) = 0;
};

// Runs xdg-open with the link as its only argument (no shell in between).
class DesktopUrlOpener final : public UrlOpener {
  protected:
    void Open(const std::string& url) override;
};

class RecordingUrlOpener final : public UrlOpener {
  public:
    const std::vector<std::string>& opened() const { return opened_; }

  protected:
    void Open(const std::string& url) override { opened_.push_back(url); }

  private:
    std::vector<std::string> opened_;
};

}  // namespace platform
