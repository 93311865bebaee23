/*
 * Registers one delegate with the global log from construction to destruction, storing messages in
 * a list that is filtered by level on request.
 */
#include "tests/support/LogCapture.h"

namespace velm::test {

LogCapture::LogCapture() : handler_([this](const platform::LogMessage& message) { OnMessage(message); }) {
    platform::Log::OnMessage().Add(handler_);
}

LogCapture::~LogCapture() {
    // The handler captures a raw this, so left registered it would write into a destroyed object.
    platform::Log::OnMessage().Remove(handler_);
}

std::vector<std::string> LogCapture::Lines(platform::LogType type) const {
    std::vector<std::string> lines;
    for (const auto& m : messages_)
        if (m.type == type) lines.push_back(m.text);
    return lines;
}

}  // namespace velm::test
