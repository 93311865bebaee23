#pragma once
// Safe file and directory operations. Only ForEachLine lets a failure through (after logging it);
// the Safe* operations turn every failure into false, and the others log or skip.
//
// SafeMoveDirectory never loses a tree: the old destination is moved aside first and deleted
// only once the move has succeeded; a failed move puts it back.

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class FileHelper {
  public:
    // The number of further lines the callback consumed or inserted, to be skipped.
    using DForEachLineAction = std::function<int(std::vector<std::string>& lines, int lineIdx)>;
    // Whether to copy the file; it may rename it.
    using DDirectoryCopyFilter = std::function<bool(std::string& filename)>;
    using FileAction = std::function<void(const std::filesystem::path&)>;
    using FileMatch = std::function<bool(const std::filesystem::path&)>;

    static void WriteTextFile(const std::string& filePath, std::string_view fileData);

    static void ForEachFileInDirectory(const std::filesystem::path& dirPath, const FileAction& action,
                                       const FileMatch& match = {});
    static void ForEachSubDirectory(const std::filesystem::path& dirPath, const FileAction& action,
                                    const FileMatch& match = {});
    static void ForEachFile(const std::vector<std::filesystem::path>& files, const FileAction& action,
                            const FileMatch& match = {});
    static void ForEachDirectory(const std::vector<std::filesystem::path>& dirs, const FileAction& action,
                                 const FileMatch& match = {});

    static std::string AddLocalFileUrlScheme(const std::optional<std::string>& absolutePath);

    // Throws std::runtime_error (after logging it) when the file cannot be read. A callback
    // result below zero counts as zero, so the walk always ends.
    static void ForEachLine(const std::string& filePath, const DForEachLineAction& lineAction,
                            const std::string& saveFilePath = "");

    static std::string CombinePaths(const std::vector<std::string>& paths);

    static bool SafeDeleteFile(const std::string& file);
    static bool SafeDeleteDirectory(const std::string& dir, bool recursive);
    static bool SafeCopyFile(const std::string& fromFile, const std::string& toFile);
    static bool SafeMoveFile(const std::string& fromFile, const std::string& toFile);
    // Refuses a missing source and a destination that is the source or inside it; a source
    // inside the destination replaces it.
    static bool SafeMoveDirectory(const std::string& fromDir, const std::string& toDir);
    static void SafeMoveDirectoryContents(const std::string& sourceDirName, const std::string& destDirName);
    // A destination inside the source's tree is itself not copied into itself.
    static void DirectoryCopy(const std::string& sourceDirName, const std::string& destDirName,
                              bool copySubDirs, const DDirectoryCopyFilter& filter = {});

    // Tests only: called with the name of each step of SafeMoveDirectory ("aside", "move",
    // "cleanup") before it runs; returning false makes that step fail.
    using DStepHook = std::function<bool(std::string_view step)>;
    static void SetMoveStepHookForTests(DStepHook hook);
};
