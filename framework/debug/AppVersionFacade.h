#pragma once
// The application's version: the build info's bundle version, and that text read as a version
// of two to four dot-separated whole numbers (major.minor[.build[.revision]]).

#include <compare>
#include <optional>
#include <string>

struct AppVersion {
    int major = 0;
    int minor = 0;
    // -1 where the text gave no such part.
    int build = -1;
    int revision = -1;

    friend auto operator<=>(const AppVersion&, const AppVersion&) = default;
    std::string ToString() const;
    // None for any other form (a part that is not a whole number in 0 ... 2^31-1, one part, five).
    static std::optional<AppVersion> Parse(const std::string& text);
};

class AppVersionFacade {
  public:
    static constexpr const char* LOG_TAG = "[AppVersionFacade] ";

    static std::string _pAppVersionString();
    // None, with an error logged, when the bundle version is not such a version (the default "0"
    // is not).
    static std::optional<AppVersion> _pAppVersion();
};
