/*
 * Derives the application's folders and maps file and jar URLs to local paths. A jar URL must name
 * the package that dataPath returns, and its entry is then placed under streamingAssetsFolder.
 * LocalFileForUrl works on the text of the path and does not check that the file exists.
 */
#include "platform/web/AppPaths.h"

#include "platform/data/AssetsFolder.h"
#include "platform/prefs/DataFolder.h"

namespace platform {

namespace {

constexpr std::string_view kFileScheme = "file://";
constexpr std::string_view kJarPrefix = "jar:";
constexpr std::string_view kJarAssets = "!/assets/";

std::optional<std::string_view> PathOfFileUrl(std::string_view url) {
    // substr stops at the end of the text, so a URL shorter than the scheme compares unequal and
    // does not throw.
    if (url.substr(0, kFileScheme.size()) != kFileScheme) return std::nullopt;
    std::string_view path = url.substr(kFileScheme.size());
    // "file:///abs" names /abs; "file://host/..." with a host is not a local file.
    if (path.empty() || path.front() != '/') return std::nullopt;
    // The view points into the caller's URL text, which must outlive it.
    return path;
}

}  // namespace

std::string AppPaths::persistentDataPath() {
    const auto folder = DataFolder::Path();
    if (!folder) return {};
    std::string text = folder->string();
    // The size check keeps a lone "/" from becoming empty.
    while (text.size() > 1 && text.back() == '/')
        text.pop_back();
    return text;
}

std::string AppPaths::dataPath() {
    std::filesystem::path root = AssetsFolder::Root();
    std::error_code ignored;
    const std::filesystem::path absolute = std::filesystem::absolute(root, ignored);
    // On failure the absolute path is empty, and the root is kept as given.
    if (!absolute.empty()) root = absolute;
    return root.lexically_normal().parent_path().string();
}

std::filesystem::path AppPaths::streamingAssetsFolder() {
    return AssetsFolder::Root() / "streaming";
}

std::optional<std::filesystem::path> AppPaths::LocalFileForUrl(std::string_view url) {
    if (url.substr(0, kJarPrefix.size()) == kJarPrefix) {
        const auto inner = PathOfFileUrl(url.substr(kJarPrefix.size()));
        if (!inner) return std::nullopt;
        const std::size_t bang = inner->find(kJarAssets);
        if (bang == std::string_view::npos) return std::nullopt;
        if (std::filesystem::path(inner->substr(0, bang)).lexically_normal() !=
            std::filesystem::path(dataPath()).lexically_normal())
            return std::nullopt;
        const std::filesystem::path entry = std::filesystem::path(inner->substr(bang + kJarAssets.size()));
        const std::filesystem::path normal = entry.lexically_normal();
        // Normalising moves any surviving ".." to the front, so checking the first segment is
        // enough: "a/../b" becomes "b" and passes, "a/../../b" becomes "../b" and is refused.
        if (entry.empty() || normal.is_absolute() || normal.empty() || *normal.begin() == "..")
            return std::nullopt;
        return streamingAssetsFolder() / normal;
    }
    const auto path = PathOfFileUrl(url);
    if (!path) return std::nullopt;
    return std::filesystem::path(*path);
}

}  // namespace platform
