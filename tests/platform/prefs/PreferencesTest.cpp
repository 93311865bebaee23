/*
 * Exercises the static Preferences functions, which share one store across the whole process. The
 * store opens by itself on first use in the data folder, or in the file given to Open, and Close
 * drops it so that the next call opens again. As this state outlives a test, the fixture closes
 * the store and redirects the data folder before each test and undoes both afterwards.
 */
#include <gtest/gtest.h>

#include <thread>

#include "platform/prefs/DataFolder.h"
#include "platform/prefs/Preferences.h"
#include "tests/platform/prefs/PrefsTestSupport.h"
#include "tests/support/LogCapture.h"

namespace platform {
namespace {

using prefs_test::TempFolder;

class PreferencesTest : public ::testing::Test {
  protected:
    TempFolder folder;

    void SetUp() override {
        // Close comes first because a store that is already open would go on being used, whatever
        // the new override says.
        Preferences::Close();
        DataFolder::SetOverride(folder.path());
    }
    void TearDown() override {
        // TearDown runs before the fixture's members are destroyed, so the database is closed
        // before its folder is deleted.
        Preferences::Close();
        DataFolder::ClearOverride();
    }
};

TEST_F(PreferencesTest, OpensTheStoreInTheDataFolderOnFirstUse) {
    EXPECT_FALSE(Preferences::File().has_value());
    // A read is enough to open the store and create its file, even though the key is missing and
    // the default comes back.
    EXPECT_EQ(Preferences::GetFloat("Money", 3000.0f), 3000.0f);
    EXPECT_EQ(Preferences::File(), folder.StoreFile());
    EXPECT_TRUE(std::filesystem::exists(folder.StoreFile()));
}

TEST_F(PreferencesTest, EveryOperationReachesTheStore) {
    EXPECT_TRUE(Preferences::SetInt("HighestCompletedStage", 3));
    EXPECT_TRUE(Preferences::SetFloat("Power", 1.5f));
    EXPECT_TRUE(Preferences::SetString("SDGKLK", "Money:Float"));
    EXPECT_EQ(Preferences::GetInt("HighestCompletedStage"), 3);
    EXPECT_EQ(Preferences::GetFloat("Power", 1.0f), 1.5f);
    EXPECT_EQ(Preferences::GetString("SDGKLK"), "Money:Float");
    EXPECT_EQ(Preferences::GetInt("Power", -1), -1);
    EXPECT_TRUE(Preferences::HasKey("Power"));
    EXPECT_TRUE(Preferences::Save());

    EXPECT_TRUE(Preferences::DeleteKey("Power"));
    EXPECT_FALSE(Preferences::HasKey("Power"));
    // Nothing reopens the store explicitly: the GetInt below does so and reads the value from
    // disk.
    Preferences::Close();
    EXPECT_EQ(Preferences::GetInt("HighestCompletedStage"), 3) << "kept across a reopen";
    EXPECT_TRUE(Preferences::DeleteAll());
    EXPECT_FALSE(Preferences::HasKey("HighestCompletedStage"));
}

TEST_F(PreferencesTest, OpenChoosesTheFile) {
    TempFolder other;
    ASSERT_TRUE(Preferences::Open(other / "elsewhere.sqlite"));
    EXPECT_TRUE(Preferences::SetInt("k", 1));
    EXPECT_EQ(Preferences::File(), other / "elsewhere.sqlite");
    EXPECT_FALSE(std::filesystem::exists(folder.StoreFile()));

    // Close also forgets the chosen file, so the HasKey below opens the data folder's store, where
    // "k" was never set.
    Preferences::Close();
    EXPECT_FALSE(Preferences::HasKey("k")) << "after Close the data folder's store is used again";
    ASSERT_TRUE(Preferences::Open(other / "elsewhere.sqlite"));
    EXPECT_EQ(Preferences::GetInt("k"), 1);
}

TEST_F(PreferencesTest, WithoutADataFolderCallsFailQuietlyAfterOneError) {
    prefs_test::WriteFile(folder / "file", "x");
    // The override names a regular file, so no store can be created under it. The five calls that
    // follow log one error between them.
    DataFolder::SetOverride(folder / "file");
    velm::test::LogCapture log;
    EXPECT_FALSE(Preferences::SetInt("k", 1));
    EXPECT_EQ(Preferences::GetInt("k", 4), 4);
    EXPECT_EQ(Preferences::GetString("k", "d"), "d");
    EXPECT_FALSE(Preferences::HasKey("k"));
    EXPECT_FALSE(Preferences::Save());
    EXPECT_EQ(log.Errors().size(), 1u);
    EXPECT_FALSE(Preferences::Open(folder / "file" / "x.sqlite"));
    EXPECT_FALSE(Preferences::SetInt("k", 1));
}

TEST_F(PreferencesTest, CallsFromSeveralThreadsAreSerialised) {
    constexpr int kPerThread = 200;
    auto writer = [](char prefix) {
        for (int i = 0; i < kPerThread; ++i) {
            // The prefix gives each thread its own keys, a0 to a199 and b0 to b199, so the result
            // does not depend on how the threads interleave.
            const std::string key = prefix + std::to_string(i);
            Preferences::SetInt(key, i);
            Preferences::GetInt(key);
        }
    };
    std::thread a(writer, 'a');
    std::thread b(writer, 'b');
    // Closing while the writers run forces reopening between their calls. A value lost in a close
    // would show after the joins as the default -1, which no thread writes.
    std::thread closer([] {
        for (int i = 0; i < 20; ++i)
            Preferences::Close();
    });
    a.join();
    b.join();
    closer.join();
    for (int i = 0; i < kPerThread; ++i) {
        EXPECT_EQ(Preferences::GetInt("a" + std::to_string(i), -1), i);
        EXPECT_EQ(Preferences::GetInt("b" + std::to_string(i), -1), i);
    }
}

}  // namespace
}  // namespace platform
