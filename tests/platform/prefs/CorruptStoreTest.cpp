/*
 * Damages preferences files in several ways and checks that opening a store moves the bad file
 * aside, logs one error and goes on with an empty, working database. The damage has to be done
 * while no store is open, and it is the next PreferencesStore constructor that finds it. Moved
 * files keep their bytes and get a name with the local date and time; a write-ahead log moves
 * along with its database.
 */
#include <gtest/gtest.h>

#include "platform/prefs/MoveAside.h"
#include "platform/prefs/PreferencesStore.h"
#include "tests/platform/prefs/PrefsTestSupport.h"
#include "tests/support/LogCapture.h"

namespace platform {
namespace {

using prefs_test::FilesStartingWith;
using prefs_test::ReadFile;
using prefs_test::TempFolder;
using prefs_test::WriteFile;

const std::string kCorruptPrefix = "preferences.sqlite.corrupt-";

class CorruptStoreTest : public ::testing::Test {
  protected:
    TempFolder folder;
    velm::test::LogCapture log;

    // Tests index into this list: they expect the database first and its "-wal" companion second.
    std::vector<std::filesystem::path> MovedAside() const {
        return FilesStartingWith(folder.path(), kCorruptPrefix);
    }

    // Opens the store itself, so in some tests this call is what triggers the move, and MovedAside
    // must be read after it. It also leaves "k" behind, so a second call on the same folder would
    // no longer find an empty store.
    void ExpectFreshWorkingStore() {
        PreferencesStore store(folder.StoreFile());
        ASSERT_TRUE(store.IsOpen());
        std::vector<PreferenceEntry> entries;
        ASSERT_TRUE(store.List(entries));
        EXPECT_TRUE(entries.empty());
        EXPECT_TRUE(store.SetInt("k", 5));
        EXPECT_EQ(store.GetInt("k"), 5);
    }
};

TEST_F(CorruptStoreTest, AFileThatIsNotADatabaseIsMovedAsideAndAFreshStoreStarts) {
    const std::string garbage =
        "this is not a database, just some bytes\x01\x02\xff" + std::string(5000, 'g');
    WriteFile(folder.StoreFile(), garbage);
    // Only one file is expected aside below, so this leftover index must not be kept as a second
    // one, nor disturb the fresh store.
    WriteFile(folder / "preferences.sqlite-shm", "stale index");
    {
        PreferencesStore store(folder.StoreFile());
        ASSERT_TRUE(store.IsOpen());
        EXPECT_TRUE(store.SetFloat("Money", 3000.0f));
    }
    const auto moved = MovedAside();
    ASSERT_EQ(moved.size(), 1u);
    EXPECT_EQ(ReadFile(moved[0]), garbage);
    // The time of the move is not known here, so only the length is checked: 8 digits, a dash and
    // 6 digits, with nothing added after them.
    EXPECT_EQ(moved[0].filename().string().size(),
              kCorruptPrefix.size() + std::string("YYYYMMDD-HHMMSS").size());

    ASSERT_EQ(log.Errors().size(), 1u);
    EXPECT_EQ(log.Errors()[0], "[PreferencesStore] the preferences database \"" +
                                   folder.StoreFile().string() +
                                   "\" is corrupt (file is not a database); moved it aside to \"" +
                                   moved[0].string() + "\" and started a fresh one");

    // A second open must find the value written after the recovery and add no error.
    PreferencesStore reopened(folder.StoreFile());
    EXPECT_EQ(reopened.GetFloat("Money"), 3000.0f);
    EXPECT_EQ(log.Errors().size(), 1u) << "the fresh store is sound";
}

TEST_F(CorruptStoreTest, ADatabaseThatFailsTheIntegrityCheckIsMovedAside) {
    {
        PreferencesStore store(folder.StoreFile());
        // 400 values of 100 bytes are at least 40,000 bytes, well over the three 4096-byte pages
        // the damage below needs.
        for (int i = 0; i < 400; ++i)
            ASSERT_TRUE(store.SetString("key" + std::to_string(i), std::string(100, 'v')));
        ASSERT_TRUE(store.Flush());
    }
    // SQLite reads newer pages from the log before those of the main file, so a remaining log
    // could hide the damage.
    std::filesystem::remove(folder / "preferences.sqlite-wal");
    std::filesystem::remove(folder / "preferences.sqlite-shm");
    // Keep the header page, scribble over the pages of the table.
    std::string bytes = ReadFile(folder.StoreFile());
    ASSERT_GT(bytes.size(), 3 * 4096u);
    // The first 4096 bytes stay whole so that the file still passes as a database and fails only
    // in the integrity check, a different path from the garbage file above. Every seventh byte
    // after them is overwritten.
    for (std::size_t i = 4096; i < bytes.size(); i += 7)
        bytes[i] = static_cast<char>(0xa5);
    WriteFile(folder.StoreFile(), bytes);

    ExpectFreshWorkingStore();
    const auto moved = MovedAside();
    // The log was deleted above, so the one moved here came into being when the store was opened.
    ASSERT_EQ(moved.size(), 2u) << "the database and its (empty) log";
    EXPECT_EQ(ReadFile(moved[0]), bytes);
    EXPECT_EQ(moved[1].string(), moved[0].string() + "-wal");
    ASSERT_EQ(log.Errors().size(), 1u);
    EXPECT_NE(log.Errors()[0].find("\" is corrupt (integrity check: "), std::string::npos) << log.Errors()[0];
    // An integrity check can report several problems, but the log entry has to stay on one line.
    EXPECT_EQ(log.Errors()[0].find('\n'), std::string::npos) << log.Errors()[0];
}

TEST_F(CorruptStoreTest, AnEarlierMovedAsideFileIsNeverOverwritten) {
    // Names as from the next few seconds are taken already, so the moves must find free ones.
    const std::time_t now = std::time(nullptr);
    for (std::time_t second = now; second < now + 3; ++second)
        WriteFile(CorruptFileName(folder.StoreFile(), second), "earlier");
    // Two corrupt files in quick succession: the second must avoid the three taken names and also
    // the one the first has just received.
    WriteFile(folder.StoreFile(), std::string(2048, '1'));
    { PreferencesStore store(folder.StoreFile()); }
    WriteFile(folder.StoreFile(), std::string(2048, '2'));
    { PreferencesStore store(folder.StoreFile()); }

    std::vector<std::string> contents;
    for (const auto& file : MovedAside())
        contents.push_back(ReadFile(file));
    // Which content got which name depends on the clock, so contents are compared in sorted order,
    // digits before letters. Five files mean that nothing was overwritten.
    std::sort(contents.begin(), contents.end());
    EXPECT_EQ(contents, (std::vector<std::string>{std::string(2048, '1'), std::string(2048, '2'), "earlier",
                                                  "earlier", "earlier"}));
    ExpectFreshWorkingStore();
}

TEST_F(CorruptStoreTest, TheJournalOfACorruptDatabaseGoesAsideWithIt) {
    WriteFile(folder.StoreFile(), std::string(4096, 'x'));
    // SQLite finds a log by its name, so one left here would sit beside the fresh database as if
    // it were its own.
    WriteFile(folder / "preferences.sqlite-wal", "old log");
    ExpectFreshWorkingStore();
    const auto moved = MovedAside();
    ASSERT_EQ(moved.size(), 2u);
    EXPECT_EQ(moved[1].string(), moved[0].string() + "-wal");
    EXPECT_EQ(ReadFile(moved[1]), "old log");
}

TEST(CorruptFileNameTest, UsesLocalDateAndTime) {
    std::tm local{};
    local.tm_year = 2024 - 1900;
    local.tm_mon = 2;
    local.tm_mday = 5;
    local.tm_hour = 14;
    local.tm_min = 7;
    local.tm_sec = 9;
    // Lets mktime work out daylight saving itself, so the round trip through local time gives
    // 14:07:09 in whatever zone the test runs. Months count from 0, so 2 gives "03".
    local.tm_isdst = -1;
    EXPECT_EQ(CorruptFileName("/data/preferences.sqlite", std::mktime(&local)).string(),
              "/data/preferences.sqlite.corrupt-20240305-140709");
}

}  // namespace
}  // namespace platform
