/*
 * Reads the build info's bundle version text into comparable numbers and writes such numbers back
 * as text. Parsing is all or nothing: one bad part rejects the whole text, and the facade then
 * logs it.
 */
#include "framework/debug/AppVersionFacade.h"

#include <charconv>
#include <vector>

#include "framework/debug/BrillBuildInfo.h"
#include "platform/core/Log.h"

std::string AppVersion::ToString() const {
    std::string text = std::to_string(major) + "." + std::to_string(minor);
    if (build >= 0) text += "." + std::to_string(build);
    if (revision >= 0) text += "." + std::to_string(revision);
    return text;
}

std::optional<AppVersion> AppVersion::Parse(const std::string& text) {
    std::vector<int> parts;
    std::size_t start = 0;
    while (true) {
        const std::size_t end = text.find('.', start);
        // The last piece runs to the end of the text, so "1.2." ends in an empty piece and is
        // rejected.
        const std::string piece =
            text.substr(start, end == std::string::npos ? std::string::npos : end - start);
        int value = 0;
        const char* last = piece.data() + piece.size();
        auto [ptr, ec] = std::from_chars(piece.data(), last, value);
        // from_chars stops at the first non-digit, so "3a" is caught by the pointer check; it
        // accepts a minus sign, hence the test for negatives, and overflow sets ec.
        if (piece.empty() || ec != std::errc() || ptr != last || value < 0) return std::nullopt;
        parts.push_back(value);
        if (end == std::string::npos) break;
        start = end + 1;
    }
    if (parts.size() < 2 || parts.size() > 4) return std::nullopt;
    AppVersion version;
    version.major = parts[0];
    version.minor = parts[1];
    if (parts.size() > 2) version.build = parts[2];
    if (parts.size() > 3) version.revision = parts[3];
    return version;
}

std::string AppVersionFacade::_pAppVersionString() {
    return BrillBuildInfo::_pBundleVersion();
}

std::optional<AppVersion> AppVersionFacade::_pAppVersion() {
    const std::string text = _pAppVersionString();
    std::optional<AppVersion> version = AppVersion::Parse(text);
    if (!version)
        platform::Log::Error(LOG_TAG, "The bundle version '" + text +
                                          "' is not a version of two to four dot-separated numbers");
    return version;
}
