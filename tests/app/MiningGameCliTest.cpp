// Runs the built mining-game binary as a user would.

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/prefs/PreferencesStore.h"

namespace {

struct GameRun {
    int exitCode = -1;
    std::string output;  // standard output and error
};

// A run with its two output streams kept apart.
struct SeparateRun {
    int exitCode = -1;
    std::string standardOutput;
    std::string standardError;

    std::vector<std::string> OutputLines() const { return Lines(standardOutput); }
    std::vector<std::string> ErrorLines() const { return Lines(standardError); }
    static std::vector<std::string> Lines(const std::string& text) {
        std::vector<std::string> lines;
        std::istringstream in(text);
        for (std::string line; std::getline(in, line);)
            lines.push_back(line);
        return lines;
    }
    // The report: the last line of standard output, parsed.
    nlohmann::ordered_json Report() const {
        const std::vector<std::string> lines = OutputLines();
        if (lines.empty()) return nullptr;
        return nlohmann::ordered_json::parse(lines.back(), nullptr, false);
    }
};

GameRun RunGame(const std::string& arguments) {
    GameRun run;
    std::string command = std::string(MINING_GAME_BINARY) + " " + arguments + " 2>&1";
    FILE* pipe = popen(command.c_str(), "r");
    if (pipe == nullptr) return run;
    std::array<char, 4096> buffer{};
    while (std::fgets(buffer.data(), static_cast<int>(buffer.size()), pipe) != nullptr)
        run.output += buffer.data();
    int status = pclose(pipe);
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    return run;
}

// environment: "NAME=value ..." assignments the run starts with.
SeparateRun RunGameSeparately(const std::string& arguments, const std::filesystem::path& errorFile,
                              const std::string& environment = "") {
    SeparateRun run;
    std::string command =
        environment + " " + std::string(MINING_GAME_BINARY) + " " + arguments + " 2>" + errorFile.string();
    FILE* pipe = popen(command.c_str(), "r");
    if (pipe == nullptr) return run;
    std::array<char, 4096> buffer{};
    while (std::fgets(buffer.data(), static_cast<int>(buffer.size()), pipe) != nullptr)
        run.standardOutput += buffer.data();
    int status = pclose(pipe);
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    std::ifstream errors(errorFile);
    run.standardError.assign(std::istreambuf_iterator<char>(errors), std::istreambuf_iterator<char>());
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
    SeparateRun RunSeparately(const std::string& arguments, const std::string& environment = "") {
        return RunGameSeparately(arguments, dir_ / ("errors-" + std::to_string(++runs_) + ".txt"),
                                 environment);
    }
    std::filesystem::path dir_;
    int runs_ = 0;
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
                               "--screen", "--scene", "--autoplay", "--report", "--quiet", "--screenshot"})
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
    ::testing::Values(
        BadScene{"Truncated", R"({ "objects": [ { "name": )", "(top): expected well-formed JSON"},
        BadScene{"WrongType", R"({ "objects": [ { "name": 5 } ] })", "objects[0].name: expected a string"},
        BadScene{"UnknownComponent",
                 R"({ "objects": [ { "name": "A", "components": [ { "type": "Nope" } ] } ] })",
                 "objects[0].components[0].type"},
        BadScene{"DanglingReference",
                 R"({ "objects": [ { "name": "A", "children": [ { "template": "NoSuchTemplate" } ] } ] })",
                 "objects[0].children[0].template"}),
    [](const ::testing::TestParamInfo<BadScene>& p) { return std::string(p.param.name); });

TEST_F(MiningGameCliTest, BadOptionsExitWithTwoAndOneLine) {
    for (const char* bad : {"--screen 10by20", "--frames -3", "--no-such-option", "--report xml", "--report",
                            "--frame-time 5", "--seconds soon"}) {
        SCOPED_TRACE(bad);
        SeparateRun run = RunSeparately(Common() + " " + bad);
        EXPECT_EQ(run.exitCode, 2);
        EXPECT_TRUE(run.standardOutput.empty()) << run.standardOutput;
        ASSERT_EQ(run.ErrorLines().size(), 1u) << run.standardError;
        EXPECT_EQ(run.ErrorLines()[0].rfind("mining-game: ", 0), 0u) << run.standardError;
    }
    EXPECT_EQ(RunGame(Common() + " --scene DoesNotExist").exitCode, 2);
}

TEST_F(MiningGameCliTest, TheReportIsOneJsonObjectOnTheLastLineOfStandardOutput) {
    std::string scene = Scene("Empty", R"({ "objects": [ { "name": "A" } ] })");
    SeparateRun run = RunSeparately(Common() + " --scene " + scene + " --seconds 31 --report json");
    EXPECT_EQ(run.exitCode, 0) << run.standardError;
    // Progress goes to standard error, which also tells the level, money and power.
    ASSERT_EQ(run.OutputLines().size(), 1u) << run.standardOutput;
    const std::vector<std::string> errors = run.ErrorLines();
    EXPECT_EQ(std::count_if(errors.begin(), errors.end(),
                            [](const std::string& line) {
                                return line.find(" s simulated") != std::string::npos &&
                                       line.find(": level -, money -, power -") != std::string::npos;
                            }),
              2)
        << "one line after 30 s and one at the end:\n"
        << run.standardError;
    const nlohmann::ordered_json report = run.Report();
    ASSERT_TRUE(report.is_object()) << run.standardOutput;
    std::vector<std::string> keys;
    for (const auto& item : report.items())
        keys.push_back(item.key());
    EXPECT_EQ((std::vector<std::string>{"startLevel", "level", "highestCompletedStage", "money", "power",
                                        "oreCollected", "oreDeposited", "rocksBroken", "upgradesBought",
                                        "tntThrown", "boostsStarted", "levelCompleteEvents", "frames",
                                        "simulatedSeconds", "wallSeconds"}),
              keys);
    // A scene without the game knows no levels, no progress and no money.
    for (const char* unknown : {"startLevel", "level", "highestCompletedStage", "money", "power"})
        EXPECT_TRUE(report[unknown].is_null()) << unknown;
    EXPECT_EQ(
        report["oreCollected"],
        nlohmann::ordered_json::parse(R"({"Stone":0,"Silver":0,"Gold":0,"Topaz":0,"Ruby":0,"Emerald":0})"));
    EXPECT_TRUE(report["levelCompleteEvents"].is_array());
    EXPECT_EQ(report["frames"], 1860);
    EXPECT_NEAR(report["simulatedSeconds"].get<double>(), 31.0, 1e-6);
    EXPECT_GE(report["wallSeconds"].get<double>(), 0.0);

    SeparateRun quiet = RunSeparately(Common() + " --scene " + scene + " --seconds 31 --report json --quiet");
    EXPECT_TRUE(quiet.standardError.empty()) << quiet.standardError;
    EXPECT_TRUE(quiet.Report().is_object()) << quiet.standardOutput;
}

// The whole game, played by the scripted player: it completes the first level, keeps its
// progress in the data folder, and the next run resumes after it with the money it ended with.
TEST_F(MiningGameCliTest, AutoplayCompletesTheFirstLevelAndTheNextRunResumesAfterIt) {
    const std::filesystem::path data = dir_ / "progress";
    const std::string common = "--headless --seed 7 --data-dir " + data.string() + " --report json";
    SeparateRun first = RunSeparately(common + " --autoplay --seconds 360");
    ASSERT_EQ(first.exitCode, 0) << first.standardError;
    ASSERT_EQ(first.OutputLines().size(), 1u) << first.standardOutput;
    EXPECT_NE(first.standardError.find("s simulated, "), std::string::npos) << first.standardError;
    const nlohmann::ordered_json played = first.Report();
    ASSERT_TRUE(played.is_object()) << first.standardOutput;
    EXPECT_EQ(played["startLevel"], 0) << played;
    ASSERT_TRUE(played["highestCompletedStage"].is_number_integer()) << played;
    // The scripted player banks after every rock and clears each level, so in 360 s it finishes
    // the first level (in about 4 minutes) and is still at work on the second.
    const int completed = played["highestCompletedStage"].get<int>();
    EXPECT_EQ(completed, 0) << played;
    EXPECT_EQ(played["level"], 1) << played;
    EXPECT_GT(played["rocksBroken"].get<int>(), 0) << played;
    EXPECT_GT(played["oreDeposited"].get<int>(), 0) << played;
    EXPECT_FALSE(played["levelCompleteEvents"].empty()) << played;
    for (const auto& event : played["levelCompleteEvents"])
        EXPECT_GE(event["Level"].get<int>(), 1) << played;

    {
        // What was saved, read straight from the store.
        platform::PreferencesStore store(data / platform::PreferencesStore::FILE_NAME);
        ASSERT_TRUE(store.IsOpen());
        ASSERT_TRUE(store.HasKey("HighestCompletedStage"));
        EXPECT_EQ(store.GetInt("HighestCompletedStage", -1), completed);
    }

    SeparateRun second = RunSeparately(common + " --frames 3");
    ASSERT_EQ(second.exitCode, 0) << second.standardError;
    const nlohmann::ordered_json resumed = second.Report();
    ASSERT_TRUE(resumed.is_object()) << second.standardOutput;
    EXPECT_EQ(resumed["startLevel"], completed + 1) << resumed;
    EXPECT_EQ(resumed["highestCompletedStage"], completed) << resumed;
    EXPECT_EQ(resumed["money"], played["money"]) << resumed;
    EXPECT_EQ(resumed["power"], played["power"]) << resumed;
}

// Played without --data-dir, the scripted player leaves the person's save alone: its progress
// goes to a folder of its own inside the data folder, and the run says which.
TEST_F(MiningGameCliTest, AutoplayWithoutADataFolderKeepsItsOwnAndSaysWhere) {
    const std::filesystem::path player = dir_ / "player";
    const std::filesystem::path own = player / "autoplay";
    SeparateRun run =
        RunSeparately("--headless --seed 3 --autoplay --seconds 2", "VELM_DATA_DIR=" + player.string());
    ASSERT_EQ(run.exitCode, 0) << run.standardError;
    EXPECT_NE(run.standardError.find("keeps its progress in " + own.string()), std::string::npos)
        << run.standardError;
    EXPECT_TRUE(std::filesystem::exists(own / platform::PreferencesStore::FILE_NAME));
    EXPECT_FALSE(std::filesystem::exists(player / platform::PreferencesStore::FILE_NAME));

    // A person's run (and an autoplay run given a folder) uses the folder as it stands.
    SeparateRun chosen =
        RunSeparately("--headless --autoplay --seconds 1 --data-dir " + (dir_ / "chosen").string());
    ASSERT_EQ(chosen.exitCode, 0) << chosen.standardError;
    EXPECT_EQ(chosen.standardError.find("keeps its progress in"), std::string::npos) << chosen.standardError;
    EXPECT_TRUE(std::filesystem::exists(dir_ / "chosen" / platform::PreferencesStore::FILE_NAME));
}

// A display variable that names no running server: one clear line, then the run goes on headless
// instead of claiming a window nobody sees.
TEST_F(MiningGameCliTest, ADisplayWithoutAServerFallsBackToHeadlessWithOneLine) {
    SeparateRun run = RunSeparately("--frames 3 --data-dir " + (dir_ / "data").string(),
                                    "env -u SDL_VIDEODRIVER -u WAYLAND_DISPLAY DISPLAY=:4711");
    ASSERT_EQ(run.exitCode, 0) << run.standardError;
    EXPECT_NE(run.standardError.find("no display server answers (DISPLAY=:4711)"), std::string::npos)
        << run.standardError;
    EXPECT_NE(run.standardError.find("running headless instead"), std::string::npos) << run.standardError;
    EXPECT_EQ(run.standardError.find("window"), std::string::npos) << run.standardError;
}

// The level-complete card's figures agree with what the run report counted. With seed 7 the
// scripted player completes the first level between 246 and 246.5 simulated seconds, so a run of
// 247 s has its whole report in that one level.
TEST_F(MiningGameCliTest, TheLevelSummaryAgreesWithTheRunReport) {
    SeparateRun run = RunSeparately(Common() + " --seed 7 --autoplay --seconds 247 --report json");
    ASSERT_EQ(run.exitCode, 0) << run.standardError;
    std::smatch line;
    ASSERT_TRUE(
        std::regex_search(run.standardError, line, std::regex("\\[LevelHud\\] Level 1 complete after [0-9]+ s: ([^\\n]*)")))
        << "the first level did not complete: " << run.standardError;
    const std::string summary = line[1];
    const nlohmann::ordered_json report = run.Report();
    ASSERT_TRUE(report.is_object()) << run.standardOutput;
    for (const char* kind : {"Silver", "Gold", "Topaz", "Ruby", "Emerald"}) {
        std::string upper = kind;
        std::transform(upper.begin(), upper.end(), upper.begin(),
                       [](unsigned char c) { return std::toupper(c); });
        const int collected = report["oreCollected"][kind].get<int>();
        std::smatch count;
        const bool named = std::regex_search(summary, count, std::regex(upper + " ([0-9]+)"));
        EXPECT_EQ(named ? std::stoi(count[1]) : 0, collected) << kind << " in " << summary;
    }
    EXPECT_NE(summary.find("ROCKS BROKEN " + std::to_string(report["rocksBroken"].get<int>())),
              std::string::npos)
        << summary << " against " << report;
}

}  // namespace
