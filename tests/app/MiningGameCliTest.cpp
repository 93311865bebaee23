// Runs the built mining-game binary as a user would.

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

struct GameRun {
    int exitCode = -1;
    std::string output;  // standard output and error
};

GameRun RunGame(const std::string& arguments) {
    GameRun run;
    std::string command = std::string(MINING_GAME_BINARY) + " " + arguments + " 2>&1";
    FILE* pipe = popen(command.c_str(), "r");
    if (pipe == nullptr) return run;
    std::array<char, 4096> buffer{};
    while (std::fgets(buffer.data(), static_cast<int>(buffer.size()), pipe) != nullptr) run.output += buffer.data();
    int status = pclose(pipe);
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    return run;
}

class MiningGameCliTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = std::filesystem::temp_directory_path() /
               ("velm-cli-" + std::to_string(::getpid()) + "-" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(dir_);
    }
    void TearDown() override { std::filesystem::remove_all(dir_); }
    std::string Scene(const std::string& name, const std::string& text) {
        auto path = dir_ / (name + ".json");
        std::ofstream(path) << text;
        return path.string();
    }
    std::string Common() { return "--headless --data-dir " + (dir_ / "data").string(); }
    std::filesystem::path dir_;
};

TEST_F(MiningGameCliTest, RunsASceneHeadlessForTheFramesAsked) {
    std::string scene = Scene("Ok", R"({ "objects": [ { "name": "A", "children": [ { "name": "B" } ] } ] })");
    GameRun run = RunGame(Common() + " --scene " + scene + " --frames 30");
    EXPECT_EQ(run.exitCode, 0) << run.output;
    EXPECT_NE(run.output.find("30 frames"), std::string::npos) << run.output;
}

TEST_F(MiningGameCliTest, HelpTellsTheOptions) {
    GameRun run = RunGame("--help");
    EXPECT_EQ(run.exitCode, 0);
    for (const char* option : {"--headless", "--frames", "--seconds", "--frame-time", "--seed", "--data-dir",
                               "--screen", "--scene"})
        EXPECT_NE(run.output.find(option), std::string::npos) << option;
}

struct BadScene {
    const char* name;
    const char* text;
    const char* where;
};

class MalformedSceneCliTest : public MiningGameCliTest, public ::testing::WithParamInterface<BadScene> {};

TEST_P(MalformedSceneCliTest, ExitsWithTwoAndAOneLineErrorNamingFileAndPath) {
    std::string scene = Scene(GetParam().name, GetParam().text);
    GameRun run = RunGame(Common() + " --scene " + scene + " --frames 5");
    EXPECT_EQ(run.exitCode, 2) << run.output;
    std::string last = run.output.substr(run.output.rfind("mining-game: cannot load scene"));
    EXPECT_EQ(std::count(last.begin(), last.end(), '\n'), 1) << last;
    EXPECT_NE(last.find(scene), std::string::npos) << last;
    EXPECT_NE(last.find(GetParam().where), std::string::npos) << last;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, MalformedSceneCliTest,
    ::testing::Values(BadScene{"Truncated", R"({ "objects": [ { "name": )", "(top): expected well-formed JSON"},
                      BadScene{"WrongType", R"({ "objects": [ { "name": 5 } ] })", "objects[0].name: expected a string"},
                      BadScene{"UnknownComponent", R"({ "objects": [ { "name": "A", "components": [ { "type": "Nope" } ] } ] })",
                               "objects[0].components[0].type"},
                      BadScene{"DanglingReference",
                               R"({ "objects": [ { "name": "A", "children": [ { "template": "NoSuchTemplate" } ] } ] })",
                               "objects[0].children[0].template"}),
    [](const ::testing::TestParamInfo<BadScene>& p) { return std::string(p.param.name); });

TEST_F(MiningGameCliTest, BadOptionsExitWithTwo) {
    EXPECT_EQ(RunGame(Common() + " --screen 10by20").exitCode, 2);
    EXPECT_EQ(RunGame(Common() + " --frames -3").exitCode, 2);
    EXPECT_EQ(RunGame(Common() + " --no-such-option").exitCode, 2);
    EXPECT_EQ(RunGame(Common() + " --scene DoesNotExist").exitCode, 2);
}

}  // namespace
