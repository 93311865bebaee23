#pragma once
// Log lines of the page session bridge: "[VFB-Bridge] " + message. The values of "accessToken"
// and "email" members in a line are written as "***": answers from the page are logged whole,
// and logs are captured to disk.

#include <string>

class VelmFacebookLogger {
  public:
    static constexpr const char* _debugLogTag = "VFB-Bridge";

    static void Log(const std::string& message);
    static void LogWarning(const std::string& message);
    static void LogError(const std::string& message);

    // `text` with the values of its "accessToken" and "email" members replaced by "***".
    static std::string Redact(const std::string& text);
};
