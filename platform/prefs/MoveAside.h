#pragma once
// Moving a damaged file out of the way without ever replacing an earlier one.

#include <ctime>
#include <filesystem>
#include <optional>
#include <string>

namespace platform {

// The name a damaged file is moved to: "<file>.corrupt-YYYYMMDD-HHMMSS" in local time.
std::filesystem::path CorruptFileName(const std::filesystem::path& file, std::time_t when);

// Renames `file` to its CorruptFileName for now, adding "-2", "-3", ... when that name is taken;
// an existing file is never replaced. On failure returns none and sets `error`.
std::optional<std::filesystem::path> MoveAsideCorrupt(const std::filesystem::path& file, std::string& error);

// Renames `from` to `to` unless `to` exists. Returns 0 or the errno of the failure.
int RenameNoReplace(const std::filesystem::path& from, const std::filesystem::path& to);

}  // namespace platform
