#pragma once
// Records every log message while it lives, for tests that check exact log lines.

#include <string>
#include <vector>

#include "platform/core/Log.h"

namespace velm::test {

class LogCapture {
  public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    const std::vector<platform::LogMessage>& messages() const { return messages_; }
    // Texts of the messages of one level, in order.
    std::vector<std::string> Lines(platform::LogType type) const;
    std::vector<std::string> Errors() const { return Lines(platform::LogType::Error); }
    std::vector<std::string> Warnings() const { return Lines(platform::LogType::Warning); }
    std::vector<std::string> Infos() const { return Lines(platform::LogType::Info); }
    void Clear() { messages_.clear(); }

  private:
    void OnMessage(const platform::LogMessage& message) { messages_.push_back(message); }
    platform::Delegate<void(const platform::LogMessage&)> handler_;
    std::vector<platform::LogMessage> messages_;
};

}  // namespace velm::test
