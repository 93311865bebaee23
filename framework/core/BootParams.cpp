/*
 * Turns asset paths into full URLs and unescapes percent codes. ValidateURL works on the unescaped
 * text throughout: absolute URLs pass first, then paths with a parent segment are refused, and the
 * rest are joined to the data path. That data path is built on first use and kept in a cache that
 * a static reset empties, so a reference from FULL_DATA_PATH must not be held across a reset.
 */
#include "framework/core/BootParams.h"

#include <optional>

#include "platform/core/Log.h"
#include "platform/core/StaticReset.h"
#include "platform/data/AssetsFolder.h"

namespace {

std::optional<std::string>& FullDataPathCache() {
    static std::optional<std::string> cache;
    return cache;
}

[[maybe_unused]] const bool resetRegistered =
    platform::StaticReset::Register([] { FullDataPathCache().reset(); });

int HexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// `from` must not be empty, or the search would match forever. It resumes after the inserted text,
// so a replacement that contains `from` is not replaced again.
std::string ReplaceAll(std::string text, const std::string& from, const std::string& to) {
    for (std::size_t pos = text.find(from); pos != std::string::npos; pos = text.find(from, pos + to.size()))
        text.replace(pos, from.size(), to);
    return text;
}

// True when a "/"- or "\"-separated segment of `path` is "..".
bool HasParentSegment(const std::string& path) {
    std::size_t start = 0;
    while (start <= path.size()) {
        std::size_t end = path.find_first_of("/\\", start);
        if (end == std::string::npos) end = path.size();
        if (path.compare(start, end - start, "..") == 0 && end - start == 2) return true;
        start = end + 1;
    }
    return false;
}

}  // namespace

const std::string& BootParams::FULL_DATA_PATH() {
    auto& cache = FullDataPathCache();
    if (!cache) cache = std::string(PREPEND_FILE_PATH) + platform::AssetsFolder::Root().generic_string();
    return *cache;
}

std::optional<std::string> BootParams::GetBootParam(const std::string&, bool) {
    return std::nullopt;
}

std::string BootParams::UnescapeURL(const std::string& url) {
    std::string out;
    out.reserve(url.size());
    for (std::size_t i = 0; i < url.size(); ++i) {
        // An escape needs two hex digits after the percent sign: "%41" becomes "A", while "%4" at
        // the end stays. Output is not scanned again, so "%2541" gives "%41".
        if (url[i] == '%' && i + 2 < url.size() && HexValue(url[i + 1]) >= 0 && HexValue(url[i + 2]) >= 0) {
            out.push_back(static_cast<char>(HexValue(url[i + 1]) * 16 + HexValue(url[i + 2])));
            i += 2;
        } else {
            out.push_back(url[i]);
        }
    }
    return out;
}

std::optional<std::string> BootParams::ValidateURL(const std::string& url) {
    std::string unescaped = UnescapeURL(url);
    if (unescaped.rfind("http", 0) == 0) return unescaped;
    // Tested after unescaping, so "a/%2E%2E/b" is seen as "a/../b" and refused.
    if (HasParentSegment(unescaped)) {
        platform::Log::Error(LOG_TAG, "Refused URL that leaves the data folder: '" + url + "'");
        return std::nullopt;
    }
    return ReplaceAll(FULL_DATA_PATH(), "%20", " ") + "/" + unescaped;
}
