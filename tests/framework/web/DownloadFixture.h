#pragma once
// Download requests against a loopback server, on a device whose clock reads
// Mon, 01 Jan 2024 12:00:00 in universal time (the zone is UTC).

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "framework/core/UpdateForwarder.h"
#include "framework/web/DownloadRequest.h"
#include "platform/web/AppPaths.h"
#include "tests/support/net/NetFixture.h"

namespace velm::test {

class DownloadFixture : public NetFixture {
  public:
    static constexpr const char* DEVICE_NOW = "Mon, 01 Jan 2024 12:00:00 GMT";

  protected:
    void SetUp() override {
        NetFixture::SetUp();
        clock_->SetNow(DeviceNowPoint());
    }

    static std::chrono::system_clock::time_point DeviceNowPoint() {
        // 2024-01-01 is 19723 days after the Unix epoch.
        return std::chrono::system_clock::time_point{} + std::chrono::hours(24 * 19723 + 12);
    }

  public:
    // The HTTP date `seconds` before the device's start time.
    static std::string DateBefore(int seconds) {
        const auto when = platform::TickDateTime::FromSystemClock(DeviceNowPoint()) -
                          platform::TimeSpan::FromSeconds(seconds);
        return platform::FormatHttpDate(when);
    }

  protected:
    // Counts the callbacks and runs frames until one came (or the time-out).
    struct Outcome {
        int successes = 0;
        int failures = 0;
    };
    Outcome Run(DownloadRequest& request, double limit = 10.0) {
        Outcome outcome;
        request.onSuccessCallBack += [&outcome](DownloadRequest&) { ++outcome.successes; };
        request.onFailCallback += [&outcome](DownloadRequest&) { ++outcome.failures; };
        request.download();
        RunUntil([&] { return outcome.successes + outcome.failures > 0; }, limit);
        Frames(2);  // later frames must not call back again
        request.onSuccessCallBack.Clear();
        request.onFailCallback.Clear();
        return outcome;
    }

    static std::optional<std::string> ReadFile(const std::filesystem::path& path) {
        std::ifstream in(path, std::ios::binary);
        if (!in) return std::nullopt;
        std::ostringstream text;
        text << in.rdbuf();
        return text.str();
    }
    static void WriteFile(const std::filesystem::path& path, const std::string& bytes) {
        std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
    }
    // Sets a file's modification time to `seconds` before the device's start time.
    static void AgeFile(const std::filesystem::path& path, int seconds) {
        std::filesystem::last_write_time(
            path, std::chrono::file_clock::from_sys(DeviceNowPoint() - std::chrono::seconds(seconds)));
    }
};

}  // namespace velm::test
