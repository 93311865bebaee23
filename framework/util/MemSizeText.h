#pragma once
// Memory sizes as text: 1536 bytes with "0.0" and a unit width of 2 -> "1.5 KB", 512 -> "512.0 B ".

#include <array>
#include <cstdint>
#include <string>

namespace VelmEngine {

class Utils {
  public:
    static constexpr const char* LOG_TAG = "[Utils] ";
    static constexpr std::array<const char*, 5> _fileSizeSuffixes = {"B", "KB", "MB", "GB", "TB"};

    // The size divided by 1024 while it is at least 1024 and a larger unit exists, formatted with
    // `numberFormat` (keeping the sign), a space and the unit padded on the right to
    // `minSuffixLength` characters. A bad format is logged and the default form used.
    static std::string MemSizeToString(std::int64_t bytes, const std::string& numberFormat,
                                       int minSuffixLength);
};

}  // namespace VelmEngine
