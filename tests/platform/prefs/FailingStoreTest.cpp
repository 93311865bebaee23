// A store whose disk lets it down: another writer holding the file, a write-ahead log that
// belongs to another database, a damaged store opened only to read it.

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <chrono>
#include <filesystem>
#include <thread>

#include "platform/core/Log.h"
#include "platform/prefs/PreferencesStore.h"
#include "tests/platform/prefs/PrefsTestSupport.h"
#include "tests/support/LogCapture.h"

namespace platform {
namespace {

using prefs_test::FilesStartingWith;
using prefs_test::ReadFile;
using prefs_test::TempFolder;
using prefs_test::WriteFile;

// Another process's connection holding the write lock until released.
class OtherWriter {
  public:
    explicit OtherWriter(const std::filesystem::path& file) {
        sqlite3_open(file.c_str(), &db_);
        // BEGIN IMMEDIATE takes the write lock at once, where a plain BEGIN would wait for the
        // first write. The file is therefore locked as soon as the constructor returns.
        sqlite3_exec(db_, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
    }
    ~OtherWriter() {
        // A test may already have released the lock. The second COMMIT then finds no open
        // transaction and returns an error, which is ignored.
        Release();
        sqlite3_close(db_);
    }
    void Release() { sqlite3_exec(db_, "COMMIT", nullptr, nullptr, nullptr); }

  private:
    sqlite3* db_ = nullptr;
};

class FailingStoreTest : public ::testing::Test {
  protected:
    void SetUp() override { Log::SetEchoEnabled(false); }
    // The echo setting is static and outlives the fixture, so it has to be switched back on for
    // tests that run later in the same process.
    void TearDown() override { Log::SetEchoEnabled(true); }
    // Fixture members outlive the test body, so stores declared in a test have closed their files
    // before the folder is removed.
    TempFolder folder_;
    velm::test::LogCapture log_;
};

TEST_F(FailingStoreTest, AWriterThatLetsGoDuringTheBackOffIsWaitedOut) {
    PreferencesStore store(folder_.StoreFile());
    ASSERT_TRUE(store.IsOpen());
    OtherWriter other(folder_.StoreFile());
    // Longer than SQLite's own busy wait (1 s), well inside the retries that follow it.
    std::thread release([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(1500));
        other.Release();
    });
    EXPECT_TRUE(store.SetInt("Money", 5));
    // SetInt blocks this thread while the other one commits. The join must come before `other`
    // goes out of scope, because the lambda holds a reference to it and its destructor uses the
    // same connection.
    release.join();
    EXPECT_TRUE(store.UnsavedKeys().empty());
    EXPECT_TRUE(log_.Errors().empty()) << ::testing::PrintToString(log_.Errors());
}

TEST_F(FailingStoreTest, AWriterHoldingTheLockPastTheRetriesLeavesTheValueInMemoryUntilTheNextWrite) {
    {
        PreferencesStore store(folder_.StoreFile());
        // The store is opened before the lock is taken, so the lock stands in the way of the write
        // and not of opening the file.
        OtherWriter other(folder_.StoreFile());
        // False means the value did not reach the disk. The store still answers GetInt with 5 and
        // lists the key as unsaved.
        EXPECT_FALSE(store.SetInt("Money", 5));
        EXPECT_EQ(store.GetInt("Money"), 5);
        EXPECT_EQ(store.UnsavedKeys(), std::vector<std::string>{"Money"});
        EXPECT_EQ(store.UnsavedReason(), "database is locked");
        ASSERT_EQ(log_.Errors().size(), 1u);
        EXPECT_NE(log_.Errors()[0].find("keeping it in memory"), std::string::npos) << log_.Errors()[0];
        other.Release();
        // A successful write of another key also saves what was left over: Money leaves the
        // unsaved list although it is not set again.
        EXPECT_TRUE(store.SetInt("Power", 2));
        EXPECT_TRUE(store.UnsavedKeys().empty());
    }
    // The first store is gone by now, so both values must come from the disk and not from its
    // memory.
    PreferencesStore reopened(folder_.StoreFile());
    EXPECT_EQ(reopened.GetInt("Money"), 5);
    EXPECT_EQ(reopened.GetInt("Power"), 2);
}

TEST_F(FailingStoreTest, AValueStillUnsavedAtCloseIsTriedOnceMoreAndNamedIfItFails) {
    // Held by pointer so that the store can be destroyed in the middle of the test, while `other`
    // still has the lock.
    auto store = std::make_unique<PreferencesStore>(folder_.StoreFile());
    OtherWriter other(folder_.StoreFile());
    EXPECT_FALSE(store->SetFloat("Money", 7.5f));
    store.reset();
    // One error comes from the failed SetFloat and the second from the last attempt made on
    // destruction, which names the lost key.
    ASSERT_EQ(log_.Errors().size(), 2u);
    EXPECT_NE(log_.Errors()[1].find("without saving \"Money\": database is locked"), std::string::npos)
        << log_.Errors()[1];
}

TEST_F(FailingStoreTest, AWriteAheadLogOfAnotherDatabaseIsMovedAsideAndNeverReplayed) {
    TempFolder otherFolder;
    {
        PreferencesStore mine(folder_.StoreFile());
        mine.SetInt("HighestCompletedStage", 4);
        mine.SetFloat("Money", 1234.5f);
    }  // closed cleanly: no log beside it
    // The foreign log is copied to this path below, and copy_file without options fails if the
    // target exists.
    ASSERT_FALSE(std::filesystem::exists(folder_.StoreFile().string() + "-wal"));
    {
        PreferencesStore other(otherFolder.StoreFile());
        other.SetInt("HighestCompletedStage", 0);
        other.SetFloat("Money", 3000);
        // Its log, copied while it is open and not yet checkpointed.
        std::filesystem::copy_file(otherFolder.StoreFile().string() + "-wal",
                                   folder_.StoreFile().string() + "-wal");
    }

    PreferencesStore reopened(folder_.StoreFile());
    ASSERT_TRUE(reopened.IsOpen());
    // Replaying the foreign log would have brought in its values, 0 and 3000, in place of 4 and
    // 1234.5.
    EXPECT_EQ(reopened.GetInt("HighestCompletedStage"), 4);
    EXPECT_EQ(reopened.GetFloat("Money"), 1234.5f);
    ASSERT_EQ(log_.Warnings().size(), 1u);
    EXPECT_NE(log_.Warnings()[0].find("belongs to another database: moved it aside"), std::string::npos)
        << log_.Warnings()[0];
    EXPECT_EQ(FilesStartingWith(folder_.path(), "preferences.sqlite-wal.corrupt-").size(), 1u);
}

TEST_F(FailingStoreTest, ItsOwnLogLeftByAKilledProcessIsReplayed) {
    // The counterpart of the foreign log: a log of the same store must be kept.
    {
        PreferencesStore mine(folder_.StoreFile());
        mine.SetInt("A", 1);
        // Flush moves A = 1 into the database file. The following A = 2 then stands in the log
        // alone, so the two files disagree on purpose.
        mine.Flush();
        mine.SetInt("A", 2);
        // Both files are copied while the store is open, because a clean close would merge the log
        // into the database and delete it.
        std::filesystem::copy_file(folder_.StoreFile().string() + "-wal", folder_.path() / "saved-wal");
        std::filesystem::copy_file(folder_.StoreFile(), folder_.path() / "saved-db");
    }
    // Rebuilds what a killed process leaves behind: a database holding 1 beside a log holding 2.
    // The cleanly closed file has to go first, since copy_file does not overwrite.
    std::filesystem::remove(folder_.StoreFile());
    std::filesystem::copy_file(folder_.path() / "saved-db", folder_.StoreFile());
    std::filesystem::copy_file(folder_.path() / "saved-wal", folder_.StoreFile().string() + "-wal");
    PreferencesStore reopened(folder_.StoreFile());
    EXPECT_EQ(reopened.GetInt("A"), 2);
    EXPECT_TRUE(log_.Warnings().empty()) << ::testing::PrintToString(log_.Warnings());
}

TEST_F(FailingStoreTest, OpeningADamagedStoreToReadItReportsAndTouchesNothing) {
    // An SQLite database starts with a fixed header text, so a file full of one letter cannot be
    // taken for one.
    const std::string garbage(8192, 'z');
    WriteFile(folder_.StoreFile(), garbage);
    PreferencesStore store(folder_.StoreFile(), PreferencesStore::Access::ReadOnly);
    EXPECT_FALSE(store.IsOpen());
    EXPECT_NE(store.OpenError().find("corrupt"), std::string::npos) << store.OpenError();
    EXPECT_EQ(ReadFile(folder_.StoreFile()), garbage);
    // Read-only access must neither change the bytes nor move the damaged file aside under a new
    // name.
    EXPECT_TRUE(FilesStartingWith(folder_.path(), "preferences.sqlite.corrupt").empty());
}

}  // namespace
}  // namespace platform
