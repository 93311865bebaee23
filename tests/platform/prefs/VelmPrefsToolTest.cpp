// The velm-prefs tool, run as a user would run it.

#include <gtest/gtest.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <iterator>

#include "platform/prefs/PreferencesStore.h"
#include "tests/platform/prefs/PrefsTestSupport.h"

// POSIX leaves it to the program to declare this variable. It is passed on so that the tool runs
// with the test's own environment.
extern char** environ;

namespace platform {
namespace {

using prefs_test::ReadFile;
using prefs_test::TempFolder;

// The outcome of one run. A real exit status lies between 0 and 255, so -1 remains when the tool
// did not start or was killed by a signal.
struct ToolRun {
    int exitCode = -1;
    std::string out;
    std::string err;
};

class VelmPrefsToolTest : public ::testing::Test {
  protected:
    TempFolder data;
    // Kept apart from the data folder so that the captured output does not count among its files,
    // which the corrupt store test counts.
    TempFolder outputs;

    // Runs velm-prefs with `arguments` (no shell involved) and the data folder given first.
    ToolRun Run(std::vector<std::string> arguments, bool withDataDir = true) {
        if (withDataDir) arguments.insert(arguments.begin(), {"--data-dir", data.path().string()});
        // Inserted last and therefore first in the list: {"get", "k"} becomes the tool,
        // --data-dir, the folder, get, k.
        arguments.insert(arguments.begin(), VELM_PREFS_TOOL);
        // These pointers lead into the strings of `arguments`, which must not change from here
        // until the tool is started. The list has to end with a null pointer.
        std::vector<char*> argv;
        for (auto& argument : arguments)
            argv.push_back(argument.data());
        argv.push_back(nullptr);

        const auto outFile = outputs / "stdout";
        const auto errFile = outputs / "stderr";
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        // Output goes to files, not pipes, so the tool cannot block on a full pipe while the test
        // waits for it. O_TRUNC clears what the previous run left.
        posix_spawn_file_actions_addopen(&actions, 1, outFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        posix_spawn_file_actions_addopen(&actions, 2, errFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        pid_t child = 0;
        // posix_spawn returns the error number itself, and it takes argv[0] as a path without
        // searching PATH.
        const int spawned = posix_spawn(&child, argv[0], &actions, nullptr, argv.data(), environ);
        posix_spawn_file_actions_destroy(&actions);
        ToolRun run;
        if (spawned != 0) {
            ADD_FAILURE() << "cannot start " << argv[0];
            return run;
        }
        int status = 0;
        // Waiting first means the output files are complete when they are read below.
        waitpid(child, &status, 0);
        // The exit status has a meaning only if the process ended by itself. Death by a signal
        // fails the test and leaves exitCode at -1.
        if (WIFEXITED(status))
            run.exitCode = WEXITSTATUS(status);
        else
            ADD_FAILURE() << "velm-prefs died with signal " << WTERMSIG(status);
        run.out = ReadFile(outFile);
        run.err = ReadFile(errFile);
        return run;
    }

    // Success also means silence on the error stream. With the default for `out`, the command must
    // print nothing at all.
    void ExpectSuccess(const std::vector<std::string>& arguments, const std::string& out = "") {
        const auto run = Run(arguments);
        EXPECT_EQ(run.exitCode, 0) << run.err;
        EXPECT_EQ(run.out, out);
        EXPECT_EQ(run.err, "");
    }
};

TEST_F(VelmPrefsToolTest, SetsListsGetsAndDeletes) {
    ExpectSuccess({"list"}, "");
    ExpectSuccess({"set-int", "HighestCompletedStage", "7"});
    ExpectSuccess({"set-int", "Level", "-2147483648"});
    ExpectSuccess({"set-float", "Money", "0.1"});
    ExpectSuccess({"set-float", "Neg", "-2.5e3"});
    ExpectSuccess({"set-string", "Name", "tab\there\nnew line \\ back"});
    // Entries are sorted by key. Tabs, newlines and backslashes within a value are escaped, so
    // each entry keeps to one line with three tab-separated fields. The -2.5e3 typed above comes
    // back as -2500.
    ExpectSuccess({"list"},
                  "HighestCompletedStage\tint\t7\n"
                  "Level\tint\t-2147483648\n"
                  "Money\tfloat\t0.1\n"
                  "Name\tstring\ttab\\there\\nnew line \\\\ back\n"
                  "Neg\tfloat\t-2500\n");
    ExpectSuccess({"get", "Money"}, "0.1\n");
    ExpectSuccess({"get", "HighestCompletedStage"}, "7\n");

    // The tool's text reads back exactly.
    PreferencesStore store(data.StoreFile());
    EXPECT_EQ(store.GetFloat("Money"), 0.1f);
    EXPECT_EQ(store.GetString("Name"), "tab\there\nnew line \\ back");

    // The key changes from float to string, and get then prints the new value.
    ExpectSuccess({"set-string", "Money", "rich"});
    ExpectSuccess({"get", "Money"}, "rich\n");
    ExpectSuccess({"delete", "Money"});
    // Deleting a key that is already gone succeeds, while getting it is an error with exit code 2.
    ExpectSuccess({"delete", "Money"});
    EXPECT_EQ(Run({"get", "Money"}).exitCode, 2);
    ExpectSuccess({"delete-all"});
    ExpectSuccess({"list"}, "");
}

TEST_F(VelmPrefsToolTest, FloatsArePrintedInTheShortestExactForm) {
    PreferencesStore store(data.StoreFile());
    // Values are stored directly, so the tool's own parsing plays no part. 1e-45f becomes the
    // smallest denormal, about 1.4e-45, and one digit is enough to read it back exactly.
    ASSERT_TRUE(store.SetFloat("a", 1e-45f));
    ASSERT_TRUE(store.SetFloat("b", -0.0f));
    ASSERT_TRUE(store.SetFloat("c", 3.4028235e38f));
    ASSERT_TRUE(store.SetFloat("d", 16777216.0f));
    ExpectSuccess({"list"}, "a\tfloat\t1e-45\nb\tfloat\t-0\nc\tfloat\t3.4028235e+38\nd\tfloat\t16777216\n");
}

TEST_F(VelmPrefsToolTest, BadInputIsAOneLineErrorWithExitCodeTwo) {
    // Gives "k" a valid value first. The last check finds it still 1, so none of the rejected
    // commands changed it.
    ExpectSuccess({"set-int", "k", "1"});
    // Among the numbers, 2147483648 is one more than the largest 32-bit integer, 1e39 exceeds the
    // largest float, about 3.4e38, and 12abc starts well but has text left over. The rest lack an
    // argument, have one too many or name something unknown.
    const std::vector<std::vector<std::string>> cases = {
        {"set-int", "k", "abc"},
        {"set-int", "k", "12abc"},
        {"set-int", "k", "2147483648"},
        {"set-int", "k", ""},
        {"set-float", "k", "1e39"},
        {"set-float", "k", "one"},
        {"get", "missing"},
        {"get"},
        {"set-string", "k"},
        {"frobnicate"},
        {},
        {"list", "extra"},
        {"--no-such-option", "list"},
    };
    for (const auto& arguments : cases) {
        // Brackets make an empty argument visible as [].
        std::string shown;
        for (const auto& a : arguments)
            shown += "[" + a + "]";
        const auto run = Run(arguments);
        EXPECT_EQ(run.exitCode, 2) << shown << "\n" << run.err;
        EXPECT_EQ(run.out, "") << shown;
        // Must stop the test here: for an empty text, find returns npos and size() - 1 wraps round
        // to the same number, so the next check would pass.
        ASSERT_FALSE(run.err.empty()) << shown;
        // The first newline is also the last character, so the message is exactly one line.
        EXPECT_EQ(run.err.find('\n'), run.err.size() - 1) << shown << ": " << run.err;
        EXPECT_EQ(run.err.rfind("velm-prefs: ", 0), 0u) << shown << ": " << run.err;
    }
    ExpectSuccess({"get", "k"}, "1\n");
}

TEST_F(VelmPrefsToolTest, NegativeNumbersAreValuesNotOptions) {
    ExpectSuccess({"set-int", "k", "-5"});
    ExpectSuccess({"set-float", "f", "-0.25"});
    ExpectSuccess({"set-string", "s", "-7"});
    // After "--" an argument is no longer read as an option, so "-opt" can be stored. The -7 above
    // needs no such help because it looks like a number.
    ExpectSuccess({"set-string", "t", "--", "-opt"});
    ExpectSuccess({"list"}, "f\tfloat\t-0.25\nk\tint\t-5\ns\tstring\t-7\nt\tstring\t-opt\n");
}

TEST_F(VelmPrefsToolTest, ADataDirThatCannotBeAFolderIsBadInputOnOneLine) {
    prefs_test::WriteFile(data / "file", "x");
    // A regular file, a device and a path below a regular file, each tried with a reading and a
    // writing command: six runs in all.
    for (const auto& folder : {data / "file", std::filesystem::path("/dev/null"), data / "file" / "sub"})
        for (const std::vector<std::string>& command :
             {std::vector<std::string>{"list"}, {"set-int", "k", "1"}}) {
            std::vector<std::string> arguments{"--data-dir", folder.string()};
            arguments.insert(arguments.end(), command.begin(), command.end());
            SCOPED_TRACE(::testing::PrintToString(arguments));
            // The arguments already carry their own --data-dir, so Run must not add the fixture's
            // folder.
            const auto run = Run(arguments, false);
            EXPECT_EQ(run.exitCode, 2);
            EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1) << run.err;
            EXPECT_NE(run.err.find("cannot be a folder"), std::string::npos) << run.err;
        }
}

TEST_F(VelmPrefsToolTest, ReadingACorruptStoreReportsItAndTouchesNothing) {
    // "list" moved it aside and printed an empty list with exit code 0 before.
    const std::string garbage(8192, '?');
    prefs_test::WriteFile(data / PreferencesStore::FILE_NAME, garbage);
    for (const std::vector<std::string>& command : {std::vector<std::string>{"list"}, {"get", "Money"}}) {
        SCOPED_TRACE(command[0]);
        const auto run = Run(command);
        // A damaged store gives exit code 1, which tells it apart from bad input with 2.
        EXPECT_EQ(run.exitCode, 1);
        EXPECT_EQ(run.out, "");
        EXPECT_NE(run.err.find("is corrupt"), std::string::npos) << run.err;
        EXPECT_EQ(ReadFile(data / PreferencesStore::FILE_NAME), garbage);
        // The damaged file is the one entry in the folder, so the tool left neither a renamed copy
        // nor a log.
        EXPECT_EQ(std::distance(std::filesystem::directory_iterator(data.path()), {}), 1);
    }
}

TEST_F(VelmPrefsToolTest, ReadingDoesNotCreateTheStore) {
    // A folder that does not exist reads as an empty store: the command succeeds and must not
    // create anything on the way.
    const auto run = Run({"--data-dir", (data / "new").string(), "list"}, false);
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_FALSE(std::filesystem::exists(data / "new"));
}

TEST_F(VelmPrefsToolTest, HelpDescribesTheCommands) {
    // Help needs no data folder, and its text is expected on standard output.
    const auto run = Run({"--help"}, false);
    EXPECT_EQ(run.exitCode, 0);
    for (const char* word : {"--data-dir", "list", "get", "set-int", "set-float", "set-string", "delete",
                             "delete-all", "VELM_DATA_DIR", "Exit codes"})
        EXPECT_NE(run.out.find(word), std::string::npos) << word;
}

}  // namespace
}  // namespace platform
