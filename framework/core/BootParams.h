#pragma once
// Start-up parameters handed over by a web build's host page (none on this target), and
// completion of relative asset paths into URLs under the application's data folder.

#include <optional>
#include <string>

class BootParams {
  public:
    static constexpr const char* LOG_TAG = "[BootParams] ";
    static constexpr const char* PREPEND_FILE_PATH = "file:///";
    // PREPEND_FILE_PATH followed directly by the application's data path; fixed on first use.
    static const std::string& FULL_DATA_PATH();

    // The named boot parameter; there are none on this target.
    static std::optional<std::string> GetBootParam(const std::string& value, bool doValidate);

    // Unescapes `url`; one starting with "http" is returned as it is, a relative path is completed
    // under FULL_DATA_PATH. A relative path with a ".." segment is refused with an error (none).
    static std::optional<std::string> ValidateURL(const std::string& url);

    // Replaces each %XX escape by the byte it stands for; malformed escapes stay as they are.
    static std::string UnescapeURL(const std::string& url);
};
