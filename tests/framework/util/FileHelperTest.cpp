/*
 * Exercises file and folder helpers on real files in a temporary folder, checking results on disk,
 * return values and logged texts. Small trees whose files all hold one tag make it visible which
 * tree ended up where. Much of the weight lies on SafeMoveDirectory, which must replace a
 * destination without losing either tree; a step hook makes chosen stages fail, and the fixture
 * clears that hook after each test.
 */
#include "framework/util/FileHelper.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <fstream>
#include <sstream>

#include "tests/support/LogCapture.h"
#include "tests/support/TempFolder.h"

namespace fs = std::filesystem;
using velm::test::LogCapture;
using velm::test::TempFolder;

namespace {

// A file that cannot be opened reads as an empty string, so a missing file and an empty one look
// alike. Tests that care about the difference use fs::exists or a tag that is not empty.
std::string ReadAll(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Replaces existing content and creates the parent folders. The temporary stream is closed at the
// end of the statement, so the text is on disk before the next step.
void Write(const fs::path& path, const std::string& text) {
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << text;
}

// A tree with a file at the top and one in a subfolder, each holding `tag`.
void MakeTree(const fs::path& root, const std::string& tag) {
    Write(root / "top.txt", tag);
    Write(root / "sub" / "inner.txt", tag);
}

// Looks only at the two known files and does not notice extra ones; leftovers from an old tree
// need their own check.
bool IsCompleteTree(const fs::path& root, const std::string& tag) {
    return ReadAll(root / "top.txt") == tag && ReadAll(root / "sub" / "inner.txt") == tag;
}

class FileHelperTest : public ::testing::Test {
  protected:
    // The hook is set through a static function and outlives the test. Left in place, it would
    // make moves in later tests fail and could call a lambda whose captured variables are gone.
    void TearDown() override { FileHelper::SetMoveStepHookForTests({}); }
    TempFolder dir_;
    LogCapture log_;
};

}  // namespace

TEST(FileHelperUrl, AddsTheLocalFileScheme) {
    // A leading slash is not doubled: "/data/x" gets three slashes in all, the same as "C:/x",
    // which has none of its own.
    EXPECT_EQ(FileHelper::AddLocalFileUrlScheme("/data/x"), "file:///data/x");
    EXPECT_EQ(FileHelper::AddLocalFileUrlScheme("C:/x"), "file:///C:/x");
    EXPECT_EQ(FileHelper::AddLocalFileUrlScheme(""), "file:///");
    EXPECT_EQ(FileHelper::AddLocalFileUrlScheme(std::nullopt), "file:///");
}

TEST(FileHelperPaths, CombinesLeftToRightAndARootedPartRestarts) {
    EXPECT_EQ(FileHelper::CombinePaths({"a", "b", "c.txt"}), "a/b/c.txt");
    EXPECT_EQ(FileHelper::CombinePaths({"a", "/root", "c"}), "/root/c");
    EXPECT_EQ(FileHelper::CombinePaths({}), "");
}

TEST_F(FileHelperTest, WriteTextFileMakesTheFolderAndReplacesTheFile) {
    const fs::path file = dir_ / "deep" / "er" / "f.txt";
    FileHelper::WriteTextFile(file.string(), "first, longer text");
    // Shorter than the first text, so a write that did not truncate would leave its tail behind.
    FileHelper::WriteTextFile(file.string(), "second");
    EXPECT_EQ(ReadAll(file), "second");
    EXPECT_TRUE(log_.Warnings().empty());
}

TEST_F(FileHelperTest, WriteTextFileWarnsWithTheExactTexts) {
    Write(dir_ / "blocker", "a file where a folder should be");
    const std::string file = (dir_ / "blocker" / "f.txt").string();
    FileHelper::WriteTextFile(file, "x");
    // The parent is a regular file, so creating the folder fails and then writing fails. Both are
    // reported in that order and neither throws.
    EXPECT_EQ(log_.Warnings(),
              (std::vector<std::string>{"Failed to create directory: " + (dir_ / "blocker").string(),
                                        "Failed to write file:" + file}));
}

TEST_F(FileHelperTest, ForEachLineSkipsByTheCallbackResultAndSavesTheEditedList) {
    Write(dir_ / "in.txt", "l0\nl1\nl2\nl3\nl4\n");
    struct Case {
        // Number of further lines to skip after the current one: the next index is index + 1 +
        // result. With 1 the walk visits 0, 2 and 4; with 10 it ends after the first line.
        int result;
        std::vector<int> visited;
    };
    // A negative result counts as none skipped, so the walk still ends.
    for (const Case& c : {Case{1, {0, 2, 4}}, Case{0, {0, 1, 2, 3, 4}}, Case{-1, {0, 1, 2, 3, 4}},
                          Case{-7, {0, 1, 2, 3, 4}}, Case{10, {0}}}) {
        std::vector<int> visited;
        FileHelper::ForEachLine((dir_ / "in.txt").string(), [&](std::vector<std::string>&, int index) {
            visited.push_back(index);
            return c.result;
        });
        EXPECT_EQ(visited, c.visited) << "result " << c.result;
    }
    FileHelper::ForEachLine((dir_ / "in.txt").string(),
                            [](std::vector<std::string>& lines, int index) {
                                // The callback edits the live list. After "l1" at index 1 the new
                                // line sits at index 2, and returning 1 steps over it to "l2" at
                                // index 3.
                                if (lines[static_cast<std::size_t>(index)] != "l1") return 0;
                                lines.insert(lines.begin() + index + 1, "inserted");
                                return 1;
                            },
                            (dir_ / "out" / "saved.txt").string());
    EXPECT_EQ(ReadAll(dir_ / "out" / "saved.txt"), "l0\nl1\ninserted\nl2\nl3\nl4\n");
}

TEST_F(FileHelperTest, ForEachLineLogsAndPassesOnAReadFailure) {
    const std::string missing = (dir_ / "missing.txt").string();
    // The empty callback is never called, because reading fails first.
    EXPECT_THROW(FileHelper::ForEachLine(missing, {}), std::runtime_error);
    EXPECT_EQ(log_.Errors(), std::vector<std::string>{"Failed to read file: " + missing});
}

TEST_F(FileHelperTest, ForEachEntryListsOnlyItsKindAndHonoursTheMatch) {
    MakeTree(dir_.path(), "t");
    Write(dir_ / "b.log", "");
    fs::create_directories(dir_ / "sub2");
    std::vector<std::string> files;
    // Only direct children are listed: sub/inner.txt also ends in .txt but must not appear, while
    // b.log is dropped by the match.
    FileHelper::ForEachFileInDirectory(
        dir_.path(), [&](const fs::path& p) { files.push_back(p.filename().string()); },
        [](const fs::path& p) { return p.extension() == ".txt"; });
    EXPECT_EQ(files, std::vector<std::string>{"top.txt"});
    std::vector<std::string> dirs;
    FileHelper::ForEachSubDirectory(dir_.path(),
                                    [&](const fs::path& p) { dirs.push_back(p.filename().string()); });
    // Directory iteration has no defined order, so the names are sorted before comparing.
    std::sort(dirs.begin(), dirs.end());
    EXPECT_EQ(dirs, (std::vector<std::string>{"sub", "sub2"}));
    int calls = 0;
    // An absent folder counts as an empty one and does not throw.
    FileHelper::ForEachFileInDirectory(dir_ / "absent", [&](const fs::path&) { ++calls; });
    EXPECT_EQ(calls, 0);
}

TEST_F(FileHelperTest, SafeFileOperationsNeverReplaceAndReportFailuresAsFalse) {
    Write(dir_ / "a.txt", "A");
    Write(dir_ / "b.txt", "B");
    EXPECT_TRUE(FileHelper::SafeCopyFile((dir_ / "a.txt").string(), (dir_ / "new" / "c.txt").string()));
    EXPECT_EQ(ReadAll(dir_ / "new" / "c.txt"), "A");
    // The destination exists, so copy and move both refuse, and b.txt must still hold its own text
    // afterwards.
    EXPECT_FALSE(FileHelper::SafeCopyFile((dir_ / "a.txt").string(), (dir_ / "b.txt").string()));
    EXPECT_FALSE(FileHelper::SafeMoveFile((dir_ / "a.txt").string(), (dir_ / "b.txt").string()));
    EXPECT_EQ(ReadAll(dir_ / "b.txt"), "B");
    EXPECT_TRUE(FileHelper::SafeMoveFile((dir_ / "a.txt").string(), (dir_ / "moved" / "a.txt").string()));
    EXPECT_FALSE(fs::exists(dir_ / "a.txt"));
    EXPECT_FALSE(FileHelper::SafeMoveFile((dir_ / "a.txt").string(), (dir_ / "again.txt").string()));
    EXPECT_TRUE(FileHelper::SafeDeleteFile((dir_ / "b.txt").string()));
    // "new" is a folder, which the file version will not delete. It still holds c.txt, so the
    // non-recursive folder delete refuses as well. The last call fails because the folder is
    // already gone.
    EXPECT_FALSE(FileHelper::SafeDeleteFile((dir_ / "new").string()));
    EXPECT_FALSE(FileHelper::SafeDeleteDirectory((dir_ / "new").string(), false));
    EXPECT_TRUE(FileHelper::SafeDeleteDirectory((dir_ / "new").string(), true));
    EXPECT_FALSE(FileHelper::SafeDeleteDirectory((dir_ / "new").string(), true));
}

TEST_F(FileHelperTest, SafeMoveDirectoryReplacesAnExistingDestination) {
    MakeTree(dir_ / "from", "new");
    MakeTree(dir_ / "to", "old");
    Write(dir_ / "to" / "only-old.txt", "old");
    // The old tree is replaced, not merged: only-old.txt has no counterpart in the source and must
    // disappear.
    ASSERT_TRUE(FileHelper::SafeMoveDirectory((dir_ / "from").string(), (dir_ / "to").string()));
    EXPECT_TRUE(IsCompleteTree(dir_ / "to", "new"));
    EXPECT_FALSE(fs::exists(dir_ / "to" / "only-old.txt"));
    EXPECT_FALSE(fs::exists(dir_ / "from"));
    // Nothing left over beside it.
    EXPECT_EQ(std::distance(fs::directory_iterator(dir_.path()), fs::directory_iterator()), 1);
    // The parent "made" does not exist yet and has to be created by the move.
    ASSERT_TRUE(FileHelper::SafeMoveDirectory((dir_ / "to").string(), (dir_ / "made" / "deep").string()));
    EXPECT_TRUE(IsCompleteTree(dir_ / "made" / "deep", "new"));
}

TEST_F(FileHelperTest, SafeMoveDirectoryRefusesAMissingSourceOrADestinationInsideIt) {
    MakeTree(dir_ / "from", "new");
    MakeTree(dir_ / "to", "old");
    EXPECT_FALSE(FileHelper::SafeMoveDirectory((dir_ / "absent").string(), (dir_ / "to").string()));
    // Moving a folder onto itself or into its own subfolder would put the destination inside the
    // tree being moved, so both are refused before anything changes.
    EXPECT_FALSE(FileHelper::SafeMoveDirectory((dir_ / "from").string(), (dir_ / "from").string()));
    EXPECT_FALSE(FileHelper::SafeMoveDirectory((dir_ / "from").string(), (dir_ / "from" / "sub").string()));
    EXPECT_TRUE(IsCompleteTree(dir_ / "from", "new"));
    EXPECT_TRUE(IsCompleteTree(dir_ / "to", "old"));
}

// After every injected failure either the old tree or the new one is complete at the destination
// (and the new one, when not moved, is still complete at the source).
TEST_F(FileHelperTest, SafeMoveDirectoryLosesNothingWhenAStepFails) {
    // The stages in which a replacement can fail. If "aside" or "move" fails, the call returns
    // false with the old tree at the destination and the new one at the source. If only "cleanup"
    // fails, the new tree is already in place, so the move counts as done.
    for (const char* failingStep : {"aside", "move", "cleanup"}) {
        TempFolder dir;
        MakeTree(dir / "from", "new");
        MakeTree(dir / "to", "old");
        // A false answer makes the named step fail. The lambda holds failingStep by reference, so
        // the hook is cleared before the loop variable ends.
        FileHelper::SetMoveStepHookForTests([&](std::string_view step) { return step != failingStep; });
        bool moved = FileHelper::SafeMoveDirectory((dir / "from").string(), (dir / "to").string());
        FileHelper::SetMoveStepHookForTests({});
        if (moved) {
            EXPECT_TRUE(IsCompleteTree(dir / "to", "new")) << failingStep;
        } else {
            EXPECT_TRUE(IsCompleteTree(dir / "to", "old")) << failingStep;
            EXPECT_TRUE(IsCompleteTree(dir / "from", "new")) << failingStep;
        }
        EXPECT_EQ(moved, std::string_view(failingStep) == "cleanup") << failingStep;
    }
}

// Replacing a folder by one of its own subfolders must not delete the source with the old tree.
TEST_F(FileHelperTest, SafeMoveDirectoryCanReplaceAFolderByItsOwnSubfolder) {
    MakeTree(dir_ / "to", "old");
    MakeTree(dir_ / "to" / "inner", "new");
    // The source lies inside the very tree that is replaced, so its path stops being valid as soon
    // as the old tree is moved away.
    ASSERT_TRUE(FileHelper::SafeMoveDirectory((dir_ / "to" / "inner").string(), (dir_ / "to").string()));
    EXPECT_TRUE(IsCompleteTree(dir_ / "to", "new"));
    EXPECT_FALSE(fs::exists(dir_ / "to" / "inner"));

    // A failed move leaves the old tree with its subfolder in place.
    MakeTree(dir_ / "to" / "inner", "newer");
    FileHelper::SetMoveStepHookForTests([](std::string_view step) { return step != "move"; });
    EXPECT_FALSE(FileHelper::SafeMoveDirectory((dir_ / "to" / "inner").string(), (dir_ / "to").string()));
    // The tree moved in above is now the one to be replaced, hence "new" at the top and "newer" in
    // the subfolder.
    EXPECT_TRUE(IsCompleteTree(dir_ / "to", "new"));
    EXPECT_TRUE(IsCompleteTree(dir_ / "to" / "inner", "newer"));
}

TEST_F(FileHelperTest, SafeMoveDirectoryFailsCleanlyWhereTheDestinationCannotBeMade) {
    MakeTree(dir_ / "from", "new");
    Write(dir_ / "file", "a file where a folder should be");
    // The parent of the destination is a regular file, so no folder can be made there.
    EXPECT_FALSE(FileHelper::SafeMoveDirectory((dir_ / "from").string(), (dir_ / "file" / "to").string()));
    EXPECT_TRUE(IsCompleteTree(dir_ / "from", "new"));
    EXPECT_EQ(ReadAll(dir_ / "file"), "a file where a folder should be");
}

TEST_F(FileHelperTest, SafeMoveDirectoryKeepsBothTreesUnderAReadOnlyParent) {
    MakeTree(dir_ / "from", "new");
    MakeTree(dir_ / "locked" / "to", "old");
    ASSERT_EQ(chmod((dir_ / "locked").c_str(), 0555), 0);
    // Some users, such as root, may write despite mode 0555. The failure cannot be provoked for
    // them, so the mode is restored and the test skipped.
    if (access((dir_ / "locked").c_str(), W_OK) == 0) {
        chmod((dir_ / "locked").c_str(), 0755);
        GTEST_SKIP() << "this user may write into read-only folders";
    }
    bool moved = FileHelper::SafeMoveDirectory((dir_ / "from").string(), (dir_ / "locked" / "to").string());
    // Restored before the checks, because entries cannot be removed from a folder without write
    // permission.
    chmod((dir_ / "locked").c_str(), 0755);
    EXPECT_FALSE(moved);
    EXPECT_TRUE(IsCompleteTree(dir_ / "locked" / "to", "old"));
    EXPECT_TRUE(IsCompleteTree(dir_ / "from", "new"));
}

TEST_F(FileHelperTest, SafeMoveDirectoryContentsMovesFilesAndReplacesSubfolders) {
    MakeTree(dir_ / "src", "new");
    MakeTree(dir_ / "dst", "old");
    Write(dir_ / "dst" / "keep.txt", "kept");
    // Each entry is moved by its own rule: a file gives way to an existing one, a subfolder
    // replaces its counterpart whole, and entries found only in the destination stay.
    FileHelper::SafeMoveDirectoryContents((dir_ / "src").string(), (dir_ / "dst").string());
    EXPECT_EQ(ReadAll(dir_ / "dst" / "top.txt"), "old");  // files are not replaced
    EXPECT_EQ(ReadAll(dir_ / "dst" / "sub" / "inner.txt"), "new");
    EXPECT_EQ(ReadAll(dir_ / "dst" / "keep.txt"), "kept");
}

TEST_F(FileHelperTest, DirectoryCopyReplacesFilesFiltersAndRenames) {
    MakeTree(dir_ / "src", "new");
    Write(dir_ / "src" / "skip.tmp", "");
    Write(dir_ / "dst" / "top.txt", "old");
    // The filter receives the name by reference: returning false skips the file, and changing the
    // name changes the target. top.txt is written as renamed.txt, so the old top.txt survives.
    // With false for the recursive flag, "sub" is not copied.
    FileHelper::DirectoryCopy((dir_ / "src").string(), (dir_ / "dst").string(), false, [](std::string& name) {
        if (name == "skip.tmp") return false;
        if (name == "top.txt") name = "renamed.txt";
        return true;
    });
    EXPECT_EQ(ReadAll(dir_ / "dst" / "renamed.txt"), "new");
    EXPECT_EQ(ReadAll(dir_ / "dst" / "top.txt"), "old");
    EXPECT_FALSE(fs::exists(dir_ / "dst" / "skip.tmp"));
    EXPECT_FALSE(fs::exists(dir_ / "dst" / "sub"));
    // Without the filter top.txt keeps its name and now overwrites the old file, unlike
    // SafeCopyFile, which refuses.
    FileHelper::DirectoryCopy((dir_ / "src").string(), (dir_ / "dst").string(), true);
    EXPECT_TRUE(IsCompleteTree(dir_ / "dst", "new"));
}

TEST_F(FileHelperTest, DirectoryCopyIntoItsOwnSubtreeDoesNotCopyTheCopy) {
    MakeTree(dir_ / "src", "t");
    // The destination lies inside a folder that is itself copied. A walk that picked up the new
    // folder would copy it into itself again and again, so dest/sub must hold inner.txt but no
    // "copy".
    const fs::path dest = dir_ / "src" / "sub" / "copy";
    FileHelper::DirectoryCopy((dir_ / "src").string(), dest.string(), true);
    EXPECT_TRUE(IsCompleteTree(dest, "t"));
    EXPECT_FALSE(fs::exists(dest / "sub" / "copy"));
}
