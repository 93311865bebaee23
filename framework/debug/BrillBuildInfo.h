#pragma once
// What the build wrote about itself: the "BuildInfo" text resource of key=value lines (LF or
// CR LF). A line splits at every "="; the first piece is the key, the second the value, and text
// after a second "=" is dropped. The first line with a key wins; an empty value counts as
// missing, so every property falls back to its default.

#include <optional>
#include <string>
#include <vector>

class BrillBuildInfo {
  public:
    static constexpr const char* RESOURCE_NAME = "BuildInfo";

    // Loads the resource once (the empty text when there is none).
    static void Initialize();
    // Parses `data`, replacing what was loaded; logs each key and value.
    static void Initialize(const std::string& data);

    static std::string GetVar(const std::string& key, const std::string& defaultValue);
    // The rest of the first space-separated define that contains `partialKey`, after its first
    // partialKey-length characters; `defaultValue` when none contains it.
    static std::string GetDefine(const std::string& partialKey, const std::string& defaultValue);
    static const std::optional<std::string>& GetData() { return data; }

    static std::string _pBuildDate() { return GetVar("BUILD_DATE", "1985-08-26 01:20:00"); }
    static std::string _pBambooVersion() { return GetVar("BAMBOO_VERSION", "0"); }
    static std::string _pProject() { return GetVar("PROJECT", "TORVIK"); }
    static std::string _pProjectCode() { return GetVar("PROJECT_CODE", "TORVIK"); }
    static std::string _pBuildId() { return GetVar("BUILD_ID", "Internal"); }
    static std::string _pTitle() { return GetVar("TITLE", "Project Title"); }
    static std::string _pPlatform() { return GetVar("PLATFORM", "Web"); }
    static std::string _pOsVersion() { return GetVar("OS_VERSION", ""); }
    static std::string _pVersion() { return GetVar("VERSION", "0"); }
    static std::string _pBundleVersion() { return GetVar("BUNDLE_VERSION", "0"); }
    static std::string _pDeviceCapabilities() { return GetVar("DEVICE_CAPS", ""); }
    // The key's decimal value, else the display size; computed once per run.
    static int _pWidth();
    static int _pHeight();
    static std::string _pColour() { return GetVar("COLOR", "#000"); }
    static std::string _pBundleId() { return GetVar("BUNDLE_ID", ""); }
    static std::string _pCertificate() { return GetVar("CERTIFICATE", ""); }
    static std::string _pAppName() { return GetVar("APP_NAME", "TORVIK"); }
    static std::string _pExportFormat() { return GetVar("EXPORT_FORMAT", ""); }
    static bool _pSplitApk();
    static std::string _pDefines() { return GetVar("DEFINES", ""); }
    static bool _pWantAab();
    static bool _pWantBitcode();

    static inline std::optional<std::vector<std::string>> keys;
    static inline std::optional<std::vector<std::string>> values;
    static inline std::optional<std::string> data;
    static inline int _width = -1;
    static inline int _height = -1;
};
