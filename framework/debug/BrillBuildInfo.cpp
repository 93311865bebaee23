/*
 * Parses the build text into two parallel vectors, where keys[i] belongs to values[i], and answers
 * each lookup with a linear scan. Lookups load on demand: GetVar calls Initialize first, and a set
 * `data` marks the text as loaded. The display sizes have a cache of their own, in which a
 * negative number means not yet worked out.
 */
#include "framework/debug/BrillBuildInfo.h"

#include <charconv>

#include "platform/core/Log.h"
#include "platform/core/StaticReset.h"
#include "platform/data/Resources.h"
#include "platform/device/Screen.h"

namespace {

// Puts the statics back to their unloaded state, so the next GetVar reads the resource afresh.
const bool kResetRegistered = platform::StaticReset::Register([] {
    BrillBuildInfo::keys.reset();
    BrillBuildInfo::values.reset();
    BrillBuildInfo::data.reset();
    BrillBuildInfo::_width = -1;
    BrillBuildInfo::_height = -1;
});

std::string Lower(std::string text) {
    for (char& c : text)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return text;
}

std::optional<int> ParseInt(const std::string& text) {
    int value = 0;
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, value);
    // The whole text must be a number: "12px", " 12", the empty text and values too big for int
    // all give nullopt.
    if (ec != std::errc() || ptr != end || text.empty()) return std::nullopt;
    return value;
}

int Dimension(const char* key, int displaySize) {
    const std::optional<int> parsed = ParseInt(BrillBuildInfo::GetVar(key, ""));
    return parsed ? *parsed : displaySize;
}

}  // namespace

void BrillBuildInfo::Initialize() {
    (void)kResetRegistered;
    if (data) return;
    // A missing resource is stored as empty text, which still sets `data`, so it isn't looked up
    // again.
    Initialize(platform::Resources::LoadText(RESOURCE_NAME).value_or(std::string()));
}

void BrillBuildInfo::Initialize(const std::string& text) {
    data = text;
    keys.emplace();
    values.emplace();
    std::size_t start = 0;
    while (true) {
        std::size_t end = text.find('\n', start);
        std::string line = text.substr(start, end == std::string::npos ? std::string::npos : end - start);
        if (!line.empty() && line.back() == '\r') line.pop_back();
        const std::size_t firstEquals = line.find('=');
        // With no "=", firstEquals is npos and the whole line becomes the key.
        std::string key = line.substr(0, firstEquals);
        std::string value;
        if (firstEquals != std::string::npos) {
            const std::size_t secondEquals = line.find('=', firstEquals + 1);
            // For "K=v=x" the signs are at 1 and 3, so the count is 3 - 1 - 1 = 1 and the value is
            // "v".
            value = line.substr(firstEquals + 1, secondEquals == std::string::npos
                                                     ? std::string::npos
                                                     : secondEquals - firstEquals - 1);
        }
        platform::Log::Info("Brill added key: " + key);
        if (firstEquals != std::string::npos) platform::Log::Info("Brill added value: " + value);
        keys->push_back(std::move(key));
        // A line without a value still pushes an empty one, which keeps the two vectors in step.
        values->push_back(std::move(value));
        if (end == std::string::npos) break;
        start = end + 1;
    }
}

std::string BrillBuildInfo::GetVar(const std::string& key, const std::string& defaultValue) {
    Initialize();
    for (std::size_t i = 0; i < keys->size(); ++i) {
        if ((*keys)[i] != key) continue;
        return (*values)[i].empty() ? defaultValue : (*values)[i];
    }
    return defaultValue;
}

std::string BrillBuildInfo::GetDefine(const std::string& partialKey, const std::string& defaultValue) {
    const std::string defines = _pDefines();
    std::size_t start = 0;
    while (start <= defines.size()) {
        std::size_t end = defines.find(' ', start);
        if (end == std::string::npos) end = defines.size();
        const std::string define = defines.substr(start, end - start);
        // With defines "DEBUG LEVEL_3", the partial key "LEVEL_" gives "3". A match means the
        // define is at least as long as the key, so substr can't throw.
        if (define.find(partialKey) != std::string::npos) return define.substr(partialKey.size());
        start = end + 1;
    }
    return defaultValue;
}

int BrillBuildInfo::_pWidth() {
    if (_width < 0) _width = Dimension("WIDTH", platform::Screen::width());
    return _width;
}

int BrillBuildInfo::_pHeight() {
    if (_height < 0) _height = Dimension("HEIGHT", platform::Screen::height());
    return _height;
}

bool BrillBuildInfo::_pSplitApk() {
    return Lower(GetVar("SPLIT_APK", "false")) == "true";
}
bool BrillBuildInfo::_pWantAab() {
    return Lower(_pExportFormat()) == "aab";
}
bool BrillBuildInfo::_pWantBitcode() {
    return Lower(_pExportFormat()) == "bitcode";
}
