// Behaviour that needs a process of its own: being killed, or running out of file space.

#include <gtest/gtest.h>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <functional>
#include <random>
#include <string>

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

TEST(PreferencesStoreChildTest, AWriteThatFindsNoSpaceIsKeptInMemoryAndSavedOnceThereIsRoomAgain) {
    TempFolder folder;
    const int status = RunInChild([&] {
        Log::SetEchoEnabled(false);
        velm::test::LogCapture log;
        {
            PreferencesStore store(folder.StoreFile());
            if (!store.SetInt("kept", 1)) return 10;
            // Files may not grow any more: like a full disk for this process.
            std::signal(SIGXFSZ, SIG_IGN);
            const rlimit full{0, RLIM_INFINITY};
            if (setrlimit(RLIMIT_FSIZE, &full) != 0) return 11;
            if (store.SetString("big", std::string(1 << 20, 'x'))) return 12;
            if (store.SetInt("kept", 2)) return 16;
            // One line for the whole streak of failures, not one per write.
            if (log.Errors().size() != 1 ||
                log.Errors()[0].rfind("[PreferencesStore] cannot set \"big\" in \"", 0) != 0)
                return 15;
            if (store.GetInt("kept") != 2 || store.GetString("big").size() != 1u << 20) return 13;
            if (store.UnsavedKeys() != std::vector<std::string>{"big", "kept"} ||
                store.UnsavedReason().empty())
                return 14;
            if (store.Flush()) return 17;
            const rlimit room{RLIM_INFINITY, RLIM_INFINITY};
            if (setrlimit(RLIMIT_FSIZE, &room) != 0) return 18;
            if (!store.SetInt("other", 3)) return 19;
            if (!store.UnsavedKeys().empty()) return 20;
        }
        PreferencesStore reopened(folder.StoreFile());
        if (reopened.GetInt("kept") != 2 || reopened.GetString("big").size() != 1u << 20 ||
            reopened.GetInt("other") != 3)
            return 21;
        return 0;
    });
    ASSERT_TRUE(WIFEXITED(status)) << "status " << status;
    EXPECT_EQ(WEXITSTATUS(status), 0);
}

TEST(PreferencesStoreChildTest, FiftyKillsAtRandomMomentsLeaveEverySavedValueIntact) {
    // A writer counts up, telling the parent through a pipe after each set that returned; the
    // parent kills it at a random moment, then checks that the store opens sound and holds at
    // least the last count that was reported (the set in flight may or may not have landed).
    TempFolder folder;
    std::mt19937 random(20261225);
    std::uniform_int_distribution<int> delayMicroseconds(0, 30000);
    int counted = 0;
    for (int kill = 0; kill < 50; ++kill) {
        int pipeEnds[2];
        ASSERT_EQ(pipe(pipeEnds), 0);
        const pid_t child = fork();
        if (child == 0) {
            close(pipeEnds[0]);
            Log::SetEchoEnabled(false);
            PreferencesStore store(folder.StoreFile());
            // The writer before may have been killed between its two sets: catch the text up to
            // the count first, so that the text is never more than one count behind.
            const int start = store.GetInt("count");
            if (!store.SetString("text", std::to_string(start))) _exit(2);
            for (int n = start + 1;; ++n) {
                if (!store.SetInt("count", n) || !store.SetString("text", std::to_string(n))) _exit(3);
                if (write(pipeEnds[1], &n, sizeof n) != sizeof n) _exit(4);
            }
        }
        close(pipeEnds[1]);
        usleep(static_cast<useconds_t>(delayMicroseconds(random)));
        ::kill(child, SIGKILL);
        int reported = counted;
        for (int n = 0; read(pipeEnds[0], &n, sizeof n) == sizeof n;)
            reported = n;
        close(pipeEnds[0]);
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status)) << "the writer stopped by itself: " << status;

        velm::test::LogCapture log;
        PreferencesStore store(folder.StoreFile());
        ASSERT_TRUE(store.IsOpen());
        const int count = store.GetInt("count");
        EXPECT_GE(count, reported) << "kill " << kill;
        EXPECT_LE(count, reported + 1) << "kill " << kill;
        // The two values of one count are two transactions: the text is never ahead of it.
        const std::string text = store.GetString("text");
        EXPECT_TRUE(text == std::to_string(count) || text == std::to_string(count - 1) ||
                    (count <= 1 && text.empty()))
            << "kill " << kill << ": count " << count << ", text " << text;
        EXPECT_TRUE(log.Errors().empty()) << ::testing::PrintToString(log.Errors());
        counted = count;
    }
    EXPECT_GT(counted, 0);
}

// The facade answers reads from memory: a value it set, read back and set again must be in
// the file the moment the set returns. A set the file refused is held by the store for a later
// try (the game plays on with it) but never passes for saved: the file keeps the old value.
TEST(PreferencesChildTest, SetsThroughTheMemoryCacheSurviveASigkillAndRefusedOnesStayOffDisk) {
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
        if (Preferences::GetString("HighestCompletedStage") != std::string(1 << 20, 'x')) return 16;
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
