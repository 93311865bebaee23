// The player's progress survives a process that is killed right after writing it.

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <csignal>

#include "framework/savedata/SaveDataFacade.h"
#include "platform/core/StaticReset.h"
#include "platform/prefs/Preferences.h"
#include "tests/framework/savedata/SaveDataTestSupport.h"

namespace VelmEngine::SaveData {
namespace {

TEST(SaveDataSigkillTest, MoneyPowerAndLevelSurviveASigkillRightAfterTheWrite) {
    test::TempFolder folder;
    const std::filesystem::path store = folder.path() / "preferences.sqlite";
    platform::Preferences::Close();
    platform::StaticReset::ResetAll();

    const pid_t child = fork();
    if (child == 0) {
        // The child never returns into the test framework: it leaves by the signal or _exit.
        if (!platform::Preferences::Open(store)) _exit(3);
        SaveDataFacade::SetFloat("Money", 1234.5f);
        SaveDataFacade::SetFloat("Power", 3.0f);
        SaveDataFacade::SetInt("HighestCompletedStage", 7);
        kill(getpid(), SIGKILL);
        _exit(4);
    }
    ASSERT_GT(child, 0);
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status)) << "status " << status;
    ASSERT_EQ(WTERMSIG(status), SIGKILL);

    ASSERT_TRUE(platform::Preferences::Open(store));
    EXPECT_TRUE(SaveDataFacade::HasKey("HighestCompletedStage"));
    EXPECT_EQ(SaveDataFacade::GetFloat("Money", 3000), 1234.5f);
    EXPECT_EQ(SaveDataFacade::GetFloat("Power", 1), 3.0f);
    EXPECT_EQ(SaveDataFacade::GetInt("HighestCompletedStage", 0), 7);
    platform::StaticReset::ResetAll();
    platform::Preferences::Close();
}

}  // namespace
}  // namespace VelmEngine::SaveData
