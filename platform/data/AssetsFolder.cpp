/*
 * Picks the folder that game data is read from and reads whole files out of it as text. An
 * override wins over the environment variable, which wins over a search upward from the
 * executable, and a relative path is the last resort. The first two are looked up again on every
 * call, so changing them takes effect at the next one.
 */
#include "platform/data/AssetsFolder.h"

#include <cstdlib>
#include <fstream>
#include <sstream>

#include "platform/core/StaticReset.h"

namespace platform {

namespace {
std::optional<std::filesystem::path>& Override() {
    static std::optional<std::filesystem::path> root;
    return root;
}

std::filesystem::path FindNearExecutable() {
    std::error_code ec;
    std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (ec) return {};
    for (std::filesystem::path dir = exe.parent_path(); !dir.empty(); dir = dir.parent_path()) {
        std::filesystem::path candidate = dir / "assets";
        if (std::filesystem::is_directory(candidate / "scenes", ec) ||
            std::filesystem::is_directory(candidate / "resources", ec))
            return candidate;
        // The root directory is its own parent, so without this break the loop would never end.
        if (dir == dir.root_path()) break;
    }
    return {};
}
}  // namespace

std::filesystem::path AssetsFolder::Root() {
    if (Override()) return *Override();
    if (const char* env = std::getenv("VELM_ASSETS_DIR"); env != nullptr && *env != '\0') return env;
    // The search runs at most once, and an empty result is remembered too.
    static const std::filesystem::path nearExecutable = FindNearExecutable();
    if (!nearExecutable.empty()) return nearExecutable;
    return "assets";
}

void AssetsFolder::SetOverride(std::optional<std::filesystem::path> root) {
    Override() = std::move(root);
}

std::optional<std::string> AssetsFolder::ReadText(const std::filesystem::path& file) {
    std::error_code ec;
    if (!std::filesystem::is_regular_file(file, ec)) return std::nullopt;
    std::ifstream in(file, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream out;
    out << in.rdbuf();
    if (in.bad()) return std::nullopt;
    return out.str();
}

}  // namespace platform
