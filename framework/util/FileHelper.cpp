/*
 * Walks, copies, moves, deletes and rewrites files and directory trees on top of std::filesystem,
 * mostly through its error_code overloads so that a failed call does not throw. Directory walks
 * share ForEachEntry, which lists a directory before acting on it, and CopyTree recurses on top of
 * those walks. SafeMoveFile and SafeMoveDirectory both end in MoveTree, which expects a free
 * destination: the first refuses an occupied one, the second renames it aside. The only state kept
 * between calls is the step hook that SafeMoveDirectory consults.
 */
#include "framework/util/FileHelper.h"

#include <fstream>
#include <sstream>
#include <stdexcept>
#include <system_error>

#include "platform/core/Log.h"

namespace fs = std::filesystem;

namespace {

// The hook is a function-local static returned by reference, so it exists from first use and
// SetMoveStepHookForTests can assign through it. While it is empty, StepAllowed lets every step
// run.
FileHelper::DStepHook& StepHook() {
    static FileHelper::DStepHook hook;
    return hook;
}

bool StepAllowed(std::string_view step) {
    return !StepHook() || StepHook()(step);
}

// Compares whole path elements, so /a/bc is not inside /a/b, while a path does count as inside
// itself. weakly_canonical resolves links in the part that exists, which lets the candidate name
// something not yet created.
bool IsInside(const fs::path& candidate, const fs::path& root) {
    std::error_code ec;
    fs::path a = fs::weakly_canonical(candidate, ec);
    if (ec) a = fs::absolute(candidate);
    fs::path b = fs::weakly_canonical(root, ec);
    if (ec) b = fs::absolute(root);
    auto ai = a.begin();
    for (auto bi = b.begin(); bi != b.end(); ++bi, ++ai) {
        if (bi->empty()) continue;  // a trailing separator
        if (ai == a.end() || *ai != *bi) return false;
    }
    return true;
}

// A free name beside `path` for keeping its old content while it is replaced.
fs::path AsideName(const fs::path& path) {
    fs::path base = path;
    // With a trailing separator, "data/" has no filename and the suffix would name an entry inside
    // the directory; taking the parent gives "data", hence "data.old-0" beside it.
    if (!base.has_filename()) base = base.parent_path();
    for (int i = 0;; ++i) {
        fs::path candidate = base;
        candidate += ".old-" + std::to_string(i);
        std::error_code ec;
        // A name whose existence check fails is passed over, not taken as free.
        if (!fs::exists(candidate, ec) && !ec) return candidate;
    }
}

// A rename, or a copy and delete where the rename cannot cross devices.
bool MoveTree(const fs::path& from, const fs::path& to) {
    std::error_code ec;
    fs::rename(from, to, ec);
    if (!ec) return true;
    // Any other rename error is final and leaves the source where it was.
    if (ec != std::errc::cross_device_link) return false;
    fs::copy(from, to, fs::copy_options::recursive, ec);
    if (ec) {
        std::error_code ignored;
        // Both callers start with `to` unoccupied, so this removes only the partial copy; the
        // source is still whole.
        fs::remove_all(to, ignored);
        return false;
    }
    // The copy is complete by now, so trouble deleting the source does not turn the result into
    // false.
    fs::remove_all(from, ec);
    return true;
}

// Lists the wanted entries first and calls `action` afterwards, so an action may move, delete or
// create entries in the directory without upsetting the iterator. `match` is asked just before
// each action, and so sees the effects of earlier ones. A path that is not a directory yields no
// calls.
template <class Test>
void ForEachEntry(const fs::path& dirPath, const FileHelper::FileAction& action,
                  const FileHelper::FileMatch& match, Test isWanted) {
    std::error_code ec;
    if (!fs::is_directory(dirPath, ec)) return;
    std::vector<fs::path> entries;
    // An iteration error ends the listing, but entries gathered before it are still processed.
    for (fs::directory_iterator it(dirPath, ec), end; !ec && it != end; it.increment(ec))
        if (isWanted(*it)) entries.push_back(it->path());
    for (const fs::path& entry : entries)
        if (!match || match(entry)) action(entry);
}

// Whatever is not a directory counts as a file, including a dangling link or an entry whose type
// cannot be read. A link to a directory counts as a directory, since the check follows links.
bool IsFile(const fs::directory_entry& entry) {
    std::error_code ec;
    return !entry.is_directory(ec);
}

bool IsDirectory(const fs::directory_entry& entry) {
    std::error_code ec;
    return entry.is_directory(ec);
}

void WriteLines(const std::string& path, const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines)
        text += line + "\n";
    FileHelper::WriteTextFile(path, text);
}

// `excluded` is the first destination: where it lies inside the source, it is not copied into
// itself.
void CopyTree(const fs::path& source, const fs::path& dest, bool copySubDirs,
              const FileHelper::DDirectoryCopyFilter& filter, const fs::path& excluded) {
    std::error_code ec;
    if (!fs::is_directory(source, ec)) return;
    std::vector<fs::path> files;
    std::vector<fs::path> subDirs;
    // Both lists are complete before `dest` is created, so a new destination inside the source
    // does not turn up in its own listing.
    FileHelper::ForEachFileInDirectory(source, [&](const fs::path& file) { files.push_back(file); });
    FileHelper::ForEachSubDirectory(source, [&](const fs::path& dir) {
        if (!IsInside(dir, excluded)) subDirs.push_back(dir);
    });
    fs::create_directories(dest, ec);
    for (const fs::path& file : files) {
        std::string name = file.filename().string();
        // The filter gets a local copy of the name and may change it; the file is then written
        // under the changed name. Directories are not filtered, so one whose files are all
        // rejected is still created.
        if (filter && !filter(name)) continue;
        fs::copy_file(file, dest / name, fs::copy_options::overwrite_existing, ec);
        if (ec) platform::Log::Warning("Failed to copy file: " + file.string());
    }
    if (!copySubDirs) return;
    for (const fs::path& dir : subDirs)
        CopyTree(dir, dest / dir.filename(), copySubDirs, filter, excluded);
}

}  // namespace

void FileHelper::SetMoveStepHookForTests(DStepHook hook) {
    StepHook() = std::move(hook);
}

void FileHelper::WriteTextFile(const std::string& filePath, std::string_view fileData) {
    fs::path path(filePath);
    fs::path directory = path.parent_path();
    if (!directory.empty()) {
        std::error_code ec;
        fs::create_directories(directory, ec);
        if (ec) platform::Log::Warning("Failed to create directory: " + directory.string());
    }
    // Binary mode keeps "\n" as it is on every platform. Opening truncates, so the old content is
    // gone before the first byte is written.
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    if (out) out.write(fileData.data(), static_cast<std::streamsize>(fileData.size()));
    // Flushing here brings out errors of buffered data that the destructor would swallow.
    if (!out || !out.flush()) platform::Log::Warning("Failed to write file:" + filePath);
}

void FileHelper::ForEachFileInDirectory(const fs::path& dirPath, const FileAction& action,
                                        const FileMatch& match) {
    ForEachEntry(dirPath, action, match, IsFile);
}

void FileHelper::ForEachSubDirectory(const fs::path& dirPath, const FileAction& action,
                                     const FileMatch& match) {
    ForEachEntry(dirPath, action, match, IsDirectory);
}

void FileHelper::ForEachFile(const std::vector<fs::path>& files, const FileAction& action,
                             const FileMatch& match) {
    for (const fs::path& file : files)
        if (!match || match(file)) action(file);
}

void FileHelper::ForEachDirectory(const std::vector<fs::path>& dirs, const FileAction& action,
                                  const FileMatch& match) {
    ForEachFile(dirs, action, match);
}

std::string FileHelper::AddLocalFileUrlScheme(const std::optional<std::string>& absolutePath) {
    if (!absolutePath || absolutePath->empty()) return "file:///";
    if (absolutePath->front() == '/') return "file://" + *absolutePath;
    return "file:///" + *absolutePath;
}

void FileHelper::ForEachLine(const std::string& filePath, const DForEachLineAction& lineAction,
                             const std::string& saveFilePath) {
    std::ifstream in(filePath, std::ios::binary);
    if (!in) {
        platform::Log::Error("Failed to read file: " + filePath);
        throw std::runtime_error("Failed to read file: " + filePath);
    }
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) {
        // The binary read leaves the "\r" of a CRLF ending on the line; callbacks see lines
        // without it.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        lines.push_back(std::move(line));
    }
    if (lineAction) {
        // The size is read again on each round because the callback may insert or remove lines.
        for (std::size_t index = 0; index < lines.size();) {
            int skipped = lineAction(lines, static_cast<int>(index));
            index += static_cast<std::size_t>(skipped > 0 ? skipped : 0) + 1;
        }
    }
    // This also runs without a callback, so saving alone turns CRLF into "\n" and ends the last
    // line with one.
    if (!saveFilePath.empty()) WriteLines(saveFilePath, lines);
}

// An absolute part discards what came before it: "a" then "/b" gives "/b". An empty list gives an
// empty string.
std::string FileHelper::CombinePaths(const std::vector<std::string>& paths) {
    fs::path result;
    for (const std::string& part : paths)
        result /= part;
    return result.string();
}

// A file that is already missing counts as deleted, because fs::remove reports no error for it; a
// directory is refused.
bool FileHelper::SafeDeleteFile(const std::string& file) {
    std::error_code ec;
    if (fs::is_directory(file, ec)) return false;
    fs::remove(file, ec);
    return !ec;
}

// Unlike SafeDeleteFile, a missing target gives false. Without `recursive`, a directory that still
// has entries fails.
bool FileHelper::SafeDeleteDirectory(const std::string& dir, bool recursive) {
    std::error_code ec;
    if (!fs::is_directory(dir, ec)) return false;
    if (recursive)
        fs::remove_all(dir, ec);
    else
        fs::remove(dir, ec);
    return !ec;
}

bool FileHelper::SafeCopyFile(const std::string& fromFile, const std::string& toFile) {
    std::error_code ec;
    fs::path target(toFile);
    if (target.has_parent_path()) fs::create_directories(target.parent_path(), ec);
    if (ec) return false;
    // With copy_options::none an existing target is an error, so nothing is overwritten.
    return fs::copy_file(fromFile, target, fs::copy_options::none, ec) && !ec;
}

bool FileHelper::SafeMoveFile(const std::string& fromFile, const std::string& toFile) {
    std::error_code ec;
    // fs::rename can replace an existing file, so an occupied target, or one that cannot be
    // checked, is refused beforehand.
    if (!fs::is_regular_file(fromFile, ec) || fs::exists(toFile, ec) || ec) return false;
    fs::path target(toFile);
    if (target.has_parent_path()) fs::create_directories(target.parent_path(), ec);
    if (ec) return false;
    return MoveTree(fromFile, target);
}

bool FileHelper::SafeMoveDirectory(const std::string& fromDir, const std::string& toDir) {
    std::error_code ec;
    const fs::path from(fromDir);
    const fs::path to(toDir);
    if (!fs::is_directory(from, ec) || IsInside(to, from)) return false;
    // A bare name such as "out" has an empty parent; made absolute first, it yields the working
    // directory.
    const fs::path parent = fs::absolute(to, ec).parent_path();
    if (ec) return false;
    fs::create_directories(parent, ec);
    if (ec) return false;

    // A source inside the old destination moves aside with it and is taken from there.
    fs::path source = from;
    std::optional<fs::path> aside;
    // symlink_status does not follow links, so even a dangling link at `to` is seen and moved
    // aside.
    if (fs::exists(fs::symlink_status(to, ec))) {
        aside = AsideName(to);
        // Worked out before the rename, while both paths still resolve: from /d/old/x and to
        // /d/old give source /d/old.old-0/x.
        if (IsInside(from, to))
            source = *aside / fs::weakly_canonical(from, ec).lexically_relative(fs::weakly_canonical(to, ec));
        if (!StepAllowed("aside")) return false;
        fs::rename(to, *aside, ec);
        if (ec) return false;
    }
    // A refused hook skips MoveTree altogether. On failure the aside tree is renamed back, taking
    // with it a source that lay inside it.
    if (!StepAllowed("move") || !MoveTree(source, to)) {
        if (aside) fs::rename(*aside, to, ec);
        return false;
    }
    // The comma expression deletes first and then tests `ec`. The new tree is already in place, so
    // a failed cleanup only leaves the aside tree behind and logs it.
    if (aside && (!StepAllowed("cleanup") || (fs::remove_all(*aside, ec), ec)))
        platform::Log::Warning("Failed to delete directory: " + aside->string());
    return true;
}

// Files whose name is taken in the destination stay in the source, while a directory of the same
// name is replaced whole, not merged. Individual failures are not reported, and the source
// directory itself remains.
void FileHelper::SafeMoveDirectoryContents(const std::string& sourceDirName, const std::string& destDirName) {
    std::error_code ec;
    if (!fs::is_directory(sourceDirName, ec)) return;
    fs::create_directories(destDirName, ec);
    const fs::path dest(destDirName);
    ForEachFileInDirectory(sourceDirName, [&](const fs::path& file) {
        SafeMoveFile(file.string(), (dest / file.filename()).string());
    });
    ForEachSubDirectory(sourceDirName, [&](const fs::path& dir) {
        SafeMoveDirectory(dir.string(), (dest / dir.filename()).string());
    });
}

void FileHelper::DirectoryCopy(const std::string& sourceDirName, const std::string& destDirName,
                               bool copySubDirs, const DDirectoryCopyFilter& filter) {
    CopyTree(sourceDirName, destDirName, copySubDirs, filter, fs::absolute(destDirName));
}
