// Behaviour that needs a process of its own: being killed, or running out of file space.

#include <gtest/gtest.h>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <functional>

#include "platform/core/Log.h"
#include "platform/prefs/Preferences.h"
#include "platform/prefs/PreferencesStore.h"
#include "tests/platform/prefs/PrefsTestSupport.h"
#include "tests/support/LogCapture.h"

namespace platform {
namespace {

using prefs_test::TempFolder;

// Runs `body` in a forked child and returns its wait status. The child never returns into the
// test framework: it leaves through _exit or a signal.
int RunInChild(const std::function<int()>& body) {
    const pid_t child = fork();
    if (child == 0) _exit(body());
    int status = 0;
    if (child < 0 || waitpid(child, &status, 0) != child) ADD_FAILURE() << "cannot run a child process";
    return status;
}

TEST(PreferencesStoreChildTest, ValuesSetRightBeforeASigkillSurvive) {
    TempFolder folder;
    const int status = RunInChild([&] {
        PreferencesStore store(folder.StoreFile());
        if (!store.SetInt("HighestCompletedStage", 12) || !store.SetFloat("Money", 0.1f) ||
            !store.SetString("Name", "miner"))
            return 3;
        kill(getpid(), SIGKILL);
        return 4;
    });
    ASSERT_TRUE(WIFSIGNALED(status)) << "status " << status;
    ASSERT_EQ(WTERMSIG(status), SIGKILL);

    PreferencesStore store(folder.StoreFile());
    ASSERT_TRUE(store.IsOpen());
    EXPECT_EQ(store.GetInt("HighestCompletedStage"), 12);
    EXPECT_EQ(store.GetFloat("Money"), 0.1f);
    EXPECT_EQ(store.GetString("Name"), "miner");
}

TEST(PreferencesStoreChildTest, AWriteThatFindsNoSpaceFailsAndTheStoreGoesOn) {
    TempFolder folder;
    const int status = RunInChild([&] {
        Log::SetEchoEnabled(false);
        velm::test::LogCapture log;
        PreferencesStore store(folder.StoreFile());
        if (!store.SetInt("kept", 1)) return 10;
        // Files may not grow any more: like a full disk for this process.
        std::signal(SIGXFSZ, SIG_IGN);
        const rlimit limit{0, RLIM_INFINITY};
        if (setrlimit(RLIMIT_FSIZE, &limit) != 0) return 11;
        if (store.SetString("big", std::string(1 << 20, 'x'))) return 12;
        if (log.Errors().size() != 1 ||
            log.Errors()[0].rfind("[PreferencesStore] cannot set \"big\" in \"", 0) != 0)
            return 15;
        if (store.GetInt("kept") != 1) return 13;
        if (store.HasKey("big")) return 14;
        return 0;
    });
    ASSERT_TRUE(WIFEXITED(status)) << "status " << status;
    EXPECT_EQ(WEXITSTATUS(status), 0);
}

// The facade answers reads from memory: a value it set, read back and set again must be in
// the file the moment the set returns, and a set the file refused must not be read back.
TEST(PreferencesChildTest, SetsThroughTheMemoryCacheSurviveASigkillAndRefusedOnesAreNotReadBack) {
    TempFolder folder;
    const int status = RunInChild([&] {
        Log::SetEchoEnabled(false);
        velm::test::LogCapture log;
        if (!Preferences::Open(folder.StoreFile())) return 10;
        if (!Preferences::SetFloat("Money", 0.1f) || Preferences::GetFloat("Money") != 0.1f) return 11;
        if (!Preferences::SetFloat("Money", 25.5f) || Preferences::GetFloat("Money") != 25.5f) return 12;
        if (!Preferences::SetInt("HighestCompletedStage", 3) ||
            Preferences::GetInt("HighestCompletedStage") != 3)
            return 13;
        std::signal(SIGXFSZ, SIG_IGN);
        const rlimit limit{0, RLIM_INFINITY};
        if (setrlimit(RLIMIT_FSIZE, &limit) != 0) return 14;
        if (Preferences::SetString("HighestCompletedStage", std::string(1 << 20, 'x'))) return 15;
        if (Preferences::GetInt("HighestCompletedStage") != 3 ||
            Preferences::GetString("HighestCompletedStage") != "")
            return 16;
        kill(getpid(), SIGKILL);
        return 17;
    });
    ASSERT_TRUE(WIFSIGNALED(status)) << "status " << (WIFEXITED(status) ? WEXITSTATUS(status) : status);
    ASSERT_EQ(WTERMSIG(status), SIGKILL);

    PreferencesStore store(folder.StoreFile());
    ASSERT_TRUE(store.IsOpen());
    EXPECT_EQ(store.GetFloat("Money"), 25.5f);
    EXPECT_EQ(store.GetInt("HighestCompletedStage"), 3);
}

}  // namespace
}  // namespace platform
