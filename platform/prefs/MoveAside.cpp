/*
 * Renames a damaged file to a timestamped name that is still free. MoveAsideCorrupt() proposes
 * names and RenameNoReplace() claims one, so a name taken in the meantime shows up as EEXIST and
 * leads to the next name.
 */
#include "platform/prefs/MoveAside.h"

#include <fcntl.h>
#include <cerrno>
#include <cstdio>
#include <ctime>
#include <system_error>

namespace platform {

std::filesystem::path CorruptFileName(const std::filesystem::path& file, std::time_t when) {
    std::tm local{};
    localtime_r(&when, &local);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local);
    std::filesystem::path target = file;
    target += ".corrupt-";
    target += stamp;
    return target;
}

int RenameNoReplace(const std::filesystem::path& from, const std::filesystem::path& to) {
    if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return 0;
    // These two codes mean the flag or the call is unsupported; other errors are real failures and
    // go back to the caller.
    if (errno != EINVAL && errno != ENOSYS) return errno;
    // The file system cannot refuse atomically; checking first is the best left to do.
    std::error_code ignored;
    // exists() follows links and is false for a dangling one, so links are tested separately.
    if (std::filesystem::exists(to, ignored) || std::filesystem::is_symlink(to, ignored)) return EEXIST;
    return std::rename(from.c_str(), to.c_str()) == 0 ? 0 : errno;
}

std::optional<std::filesystem::path> MoveAsideCorrupt(const std::filesystem::path& file, std::string& error) {
    const std::filesystem::path base = CorruptFileName(file, std::time(nullptr));
    for (int attempt = 1; attempt <= 1000; ++attempt) {
        std::filesystem::path target = base;
        if (attempt > 1) target += "-" + std::to_string(attempt);
        const int result = RenameNoReplace(file, target);
        if (result == 0) return target;
        // Another name would not cure errors such as a missing source or a denied permission, so
        // the search ends here.
        if (result != EEXIST) {
            error = std::error_code(result, std::generic_category()).message();
            return std::nullopt;
        }
    }
    error = "too many earlier copies";
    return std::nullopt;
}

}  // namespace platform
