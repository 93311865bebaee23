// A session played in a window (pointer input sent through the X server, not the scripted
// player) and recorded, then replayed headless: the same report and the same final digest.

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "tests/platform/render/MiningGameProcess.h"  // MiningGame()
#include "tests/platform/render/TestDisplay.h"

extern char** environ;

namespace velm::test {
namespace {

namespace fs = std::filesystem;

std::string ReadText(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// The report: the last line that is a JSON object (sanitizer summaries may follow it).
std::string ReportLine(const std::string& text) {
    std::istringstream in(text);
    std::string line, last;
    while (std::getline(in, line))
        if (line.rfind("{", 0) == 0) last = line;
    return last;
}

nlohmann::json Comparable(const std::string& line) {
    nlohmann::json report = nlohmann::json::parse(line, nullptr, false);
    if (report.is_object()) report.erase("wallSeconds");
    return report;
}

// Starts `argv` with its standard output and error in `out`; the child's id, or -1.
pid_t Spawn(const std::vector<std::string>& argv, const fs::path& out) {
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_adddup2(&actions, 1, 2);
    std::vector<char*> args;
    for (const std::string& a : argv)
        args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    pid_t pid = -1;
    if (posix_spawn(&pid, args[0], &actions, nullptr, args.data(), environ) != 0) pid = -1;
    posix_spawn_file_actions_destroy(&actions);
    return pid;
}

// Waits for `pid`; its exit code, or -1 when it did not exit.
int Wait(pid_t pid) {
    int status = 0;
    if (waitpid(pid, &status, 0) != pid) return -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

class MiningGameRecordWindowTest : public ::testing::Test {
  protected:
    void SetUp() override {
        dir_ = fs::temp_directory_path() / ("velm-record-window-" + std::to_string(getpid()));
        fs::remove_all(dir_);
        fs::create_directories(dir_);
    }
    void TearDown() override {
        std::error_code ec;
        fs::remove_all(dir_, ec);
    }
    fs::path dir_;
};

TEST_F(MiningGameRecordWindowTest, AWindowSessionReplaysHeadlessToTheSameReportAndDigest) {
    std::string noDisplay;
    if (!UsePrivateDisplay(noDisplay)) GTEST_SKIP() << "no display of its own: " << noDisplay;
    if (std::system("command -v xdotool >/dev/null 2>&1") != 0) GTEST_SKIP() << "xdotool is not installed";
    const fs::path recording = dir_ / "window.rec";
    const fs::path log = dir_ / "window.txt";
    // It runs until told to stop, however slow the software renderer is.
    const pid_t game =
        Spawn({MiningGame().string(), "--data-dir", (dir_ / "data").string(), "--screen", "400x600", "--seed",
               "7", "--record", recording.string(), "--report", "json", "--quiet"},
              log);
    ASSERT_GT(game, 0);
    // Drags on the game's own window (found by its process), through the X server's test input.
    // The test has a display of its own (the pointer is one per X server, and other window tests'
    // windows would take its presses); the window still goes to the corner and on top.
    const std::string window =
        "$(xdotool search --sync --onlyvisible --pid " + std::to_string(game) + " | head -1)";
    const std::string drags =
        "W=" + window +
        " && xdotool windowmove --sync $W 0 0 windowraise $W mousemove --window $W 200 300 mousedown 1 sleep "
        "0.3"
        " mousemove --window $W 200 200 sleep 0.3 mousemove --window $W 260 150 sleep 0.3"
        " mouseup 1 sleep 0.2 windowraise $W mousemove --window $W 150 350 mousedown 1 sleep 0.3"
        " mousemove --window $W 100 250 sleep 0.3 mouseup 1 sleep 0.5";
    const std::string command = "timeout 20 sh -c '" + drags + "' >/dev/null 2>&1";
    const int sent = std::system(command.c_str());
    // SDL turns the termination signal into a quit request: the run ends as a closed window does.
    kill(game, SIGTERM);
    ASSERT_EQ(Wait(game), 0) << ReadText(log);
    ASSERT_EQ(sent, 0) << "the pointer script failed";

    const std::string recorded = ReadText(recording);
    EXPECT_NE(recorded.find("\nscreen 400 600\n"), std::string::npos);
    EXPECT_NE(recorded.find("\ndown "), std::string::npos) << "no press reached the window";
    EXPECT_NE(recorded.find("\nmove "), std::string::npos);
    EXPECT_NE(recorded.find("\nup "), std::string::npos);
    const nlohmann::json expected = Comparable(ReportLine(ReadText(log)));
    ASSERT_TRUE(expected.is_object()) << ReadText(log);

    const fs::path replayLog = dir_ / "replay.txt";
    const pid_t replay = Spawn(
        {MiningGame().string(), "--replay", recording.string(), "--headless", "--report", "json", "--quiet"},
        replayLog);
    ASSERT_GT(replay, 0);
    ASSERT_EQ(Wait(replay), 0) << ReadText(replayLog);
    const std::string output = ReadText(replayLog);
    EXPECT_EQ(Comparable(ReportLine(output)), expected) << output;
    EXPECT_NE(output.find(": " + std::to_string(expected.value("frames", -1)) + " frames, digest "),
              std::string::npos)
        << output;
    EXPECT_NE(output.find("matches the recording"), std::string::npos) << output;
}

}  // namespace
}  // namespace velm::test
