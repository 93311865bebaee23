/*
 * Each of the three log calls hands its message to one helper, which masks member values through
 * Redact and adds the tag before the platform log receives the text.
 */
#include "framework/social/VelmFacebookLogger.h"

#include <regex>

#include "platform/core/Log.h"

namespace {

std::string Line(const std::string& message) {
    return "[" + std::string(VelmFacebookLogger::_debugLogTag) + "] " + VelmFacebookLogger::Redact(message);
}

}  // namespace

std::string VelmFacebookLogger::Redact(const std::string& text) {
    // A member as JSON text, as JSON text inside a JSON string, and with a value that is no string.
    static const std::regex plain(R"re(("(accessToken|email)"\s*:\s*)"(?:[^"\\]|\\.)*")re");
    // The lazy repeat ends at the first escaped quote that can close the value, so a match does
    // not run on into the next member.
    static const std::regex escaped(R"re((\\"(accessToken|email)\\"\s*:\s*)\\"(?:[^\\]|\\[^"])*?\\")re");
    // The lookahead passes over quoted values, so the output of the first pass is not matched
    // again; {"email": null} becomes {"email": "***"}.
    static const std::regex bare(R"re(("(accessToken|email)"\s*:\s*)(?!["\s])[^,}\]\s]+)re");
    std::string result = std::regex_replace(text, plain, "$1\"***\"");
    result = std::regex_replace(result, escaped, "$1\\\"***\\\"");
    return std::regex_replace(result, bare, "$1\"***\"");
}

void VelmFacebookLogger::Log(const std::string& message) {
    platform::Log::Info(Line(message));
}

void VelmFacebookLogger::LogWarning(const std::string& message) {
    platform::Log::Warning(Line(message));
}

void VelmFacebookLogger::LogError(const std::string& message) {
    platform::Log::Error(Line(message));
}
