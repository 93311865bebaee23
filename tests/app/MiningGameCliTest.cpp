// Runs the built mining-game binary as a user would.

#include <gtest/gtest.h>
#include <sqlite3.h>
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

#include "platform/data/AssetsFolder.h"
#include "platform/prefs/PreferencesStore.h"
#include "tests/support/net/LoopbackHttpServer.h"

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
    for (const char* option :
         {"--headless", "--frames", "--seconds", "--frame-time", "--seed", "--data-dir", "--screen",
          "--scene", "--autoplay", "--report", "--quiet", "--screenshot", "--analytics-log"})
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
    // The whole output is that one line: the log does not say it again.
    EXPECT_EQ(run.output.rfind("mining-game: cannot load scene", 0), 0u) << run.output;
    const std::string& last = run.output;
    EXPECT_EQ(std::count(last.begin(), last.end(), '\n'), 1) << last;
    EXPECT_NE(last.find(scene), std::string::npos) << last;
    EXPECT_NE(last.find(GetParam().where), std::string::npos) << last;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, MalformedSceneCliTest,
    ::testing::Values(
        BadScene{"Truncated", R"({ "objects": [ { "name": )", "line 1, column 26: expected well-formed JSON"},
        BadScene{"WrongType", R"({ "objects": [ { "name": 5 } ] })", "objects[0].name: expected a string"},
        BadScene{"HugeEmissionRate",
                 R"({ "objects": [ { "name": "P", "components": [ { "type": "ParticleSystem",
                      "fields": { "emission": { "rateOverTime": 1e30 } } } ] } ] })",
                 "objects[0].components[0].fields.emission.rateOverTime: expected a number from 0 to 100000"},
        BadScene{"UnknownComponent",
                 R"({ "objects": [ { "name": "A", "components": [ { "type": "Nope" } ] } ] })",
                 "objects[0].components[0].type"},
        BadScene{"DanglingReference",
                 R"({ "objects": [ { "name": "A", "children": [ { "template": "NoSuchTemplate" } ] } ] })",
                 "objects[0].children[0].template"}),
    [](const ::testing::TestParamInfo<BadScene>& p) { return std::string(p.param.name); });

TEST_F(MiningGameCliTest, BadOptionsExitWithTwoAndOneLine) {
    // Non-finite and out-of-range numbers ran for ever or wrapped before they were refused.
    std::vector<std::string> bad;
    for (const char* option :
         {"--screen 10by20", "--frames -3", "--no-such-option", "--report xml", "--report", "--frame-time 5",
          "--seconds soon", "--seconds nan", "--seconds inf", "--frame-time nan",
          "--frames 99999999999999999999", "--frames 1e3", "--seed 99999999999", "--scene DoesNotExist",
          "--scene ../../../etc/passwd"})
        bad.push_back(Common() + " " + option);
    // A data folder that cannot hold the progress: a file, a device, a folder below a file.
    std::ofstream(dir_ / "file") << "x";
    for (const auto& folder : {dir_ / "file", std::filesystem::path("/dev/null"), dir_ / "file" / "sub"})
        bad.push_back("--headless --frames 1 --data-dir " + folder.string());
    for (const auto& arguments : bad) {
        SCOPED_TRACE(arguments);
        SeparateRun run = RunSeparately(arguments);
        EXPECT_EQ(run.exitCode, 2);
        EXPECT_TRUE(run.standardOutput.empty()) << run.standardOutput;
        ASSERT_EQ(run.ErrorLines().size(), 1u) << run.standardError;
        EXPECT_EQ(run.ErrorLines()[0].rfind("mining-game: ", 0), 0u) << run.standardError;
    }
}

// Progress that cannot be saved fails the run: it exited 0 before, the completed level lost.
class UnsavableProgressTest : public MiningGameCliTest {
  protected:
    // A store that already exists, so that only the game's own writes can fail.
    std::filesystem::path Store() {
        const auto file = dir_ / "data" / platform::PreferencesStore::FILE_NAME;
        std::filesystem::create_directories(file.parent_path());
        platform::PreferencesStore(file).SetInt("Existing", 7);
        return file;
    }
    // Autoplay long enough to deposit ore, which writes the money.
    std::string Play() { return Common() + " --autoplay --seconds 40 --quiet"; }
    static void ExpectOneLineNamingWhatWasLost(const SeparateRun& run, const std::string& reason) {
        EXPECT_EQ(run.exitCode, 1) << run.standardError;
        ASSERT_FALSE(run.ErrorLines().empty());
        const std::string last = run.ErrorLines().back();
        EXPECT_EQ(last.rfind("mining-game: progress not saved (", 0), 0u) << run.standardError;
        EXPECT_NE(last.find("Money"), std::string::npos) << last;
        EXPECT_NE(last.find(reason), std::string::npos) << last;
    }
};

TEST_F(UnsavableProgressTest, ADatabaseLockedByAnotherWriterThroughoutExitsWithOne) {
    const auto file = Store();
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &other), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
    SeparateRun run = RunSeparately(Play());
    sqlite3_exec(other, "COMMIT", nullptr, nullptr, nullptr);
    sqlite3_close(other);
    ExpectOneLineNamingWhatWasLost(run, "database is locked");
    EXPECT_EQ(platform::PreferencesStore(file).GetInt("Existing"), 7);
}

TEST_F(UnsavableProgressTest, AFileSizeLimitLikeAFullDiskExitsWithOneAndDoesNotKillTheGame) {
    const auto file = Store();
    // 100 blocks of 512 bytes: room for the store as it is, not for the game's writes. The
    // signal such a limit sends killed the game without a word before.
    SeparateRun run = RunSeparately(Play(), "ulimit -f 100;");
    ExpectOneLineNamingWhatWasLost(run, "");
    EXPECT_EQ(platform::PreferencesStore(file).GetInt("Existing"), 7);
}

TEST_F(MiningGameCliTest, ASceneNestedThirtyThousandDeepExitsWithTwoAndOneLine) {
    // It overflowed the stack of the recursive reader before.
    std::string text = R"({ "objects": [ )";
    for (int i = 0; i < 30000; ++i)
        text += R"({ "name": "n", "children": [ )";
    for (int i = 0; i < 30000; ++i)
        text += " ] }";
    std::string scene = Scene("Deep", text + " ] }");
    SeparateRun run = RunSeparately(Common() + " --scene " + scene + " --frames 2");
    EXPECT_EQ(run.exitCode, 2);
    ASSERT_EQ(run.ErrorLines().size(), 1u) << run.standardError.substr(0, 2000);
    EXPECT_NE(run.ErrorLines()[0].find("expected JSON nested at most 256 levels deep"), std::string::npos)
        << run.standardError;
}

TEST_F(MiningGameCliTest, ABrokenTemplateUsedManyTimesGivesOneLineNamingTheTemplate) {
    // 663 lines blaming the scene before: every instance reloaded the template and said so twice.
    const std::filesystem::path assets = dir_ / "assets";
    for (const char* sub : {"scenes", "templates", "resources"})
        std::filesystem::create_directories(assets / sub);
    std::ofstream(assets / "templates" / "Chunk.json") << R"({"name":5})";
    std::string objects;
    for (int i = 0; i < 200; ++i)
        objects += std::string(i > 0 ? ", " : "") + R"({ "template": "Chunk" })";
    std::string scene = Scene("Chunks", R"({ "objects": [ )" + objects + " ] }");
    SeparateRun run = RunSeparately(Common() + " --scene " + scene, "VELM_ASSETS_DIR=" + assets.string());
    EXPECT_EQ(run.exitCode, 2);
    ASSERT_EQ(run.ErrorLines().size(), 1u) << run.standardError;
    EXPECT_NE(run.ErrorLines()[0].find((assets / "templates" / "Chunk.json").string() +
                                       ": .name: expected a string"),
              std::string::npos)
        << run.standardError;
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
    const std::filesystem::path analyticsLog = dir_ / "analytics.jsonl";
    SeparateRun first =
        RunSeparately(common + " --autoplay --seconds 360 --analytics-log " + analyticsLog.string());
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
        // The analytics log holds the same events, as the Adjust service is sent them (text values).
        std::ifstream in(analyticsLog);
        std::vector<std::string> logged;
        for (std::string line; std::getline(in, line);) {
            const nlohmann::ordered_json entry = nlohmann::ordered_json::parse(line, nullptr, false);
            ASSERT_TRUE(entry.is_object()) << line;
            EXPECT_TRUE(entry["time"].is_string()) << line;
            if (entry["event"] == "LevelComplete")
                logged.push_back(entry["data"]["Level"].get<std::string>());
        }
        std::vector<std::string> reported;
        for (const auto& event : played["levelCompleteEvents"])
            reported.push_back(std::to_string(event["Level"].get<int>()));
        EXPECT_EQ(logged, reported);
    }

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
// scripted player completes the first level between 238.8 and 239 simulated seconds and reads the
// card until after 240.5 s, so a run of 240 s has its whole report in that one level.
TEST_F(MiningGameCliTest, TheLevelSummaryAgreesWithTheRunReport) {
    SeparateRun run = RunSeparately(Common() + " --seed 7 --autoplay --seconds 240 --report json");
    ASSERT_EQ(run.exitCode, 0) << run.standardError;
    std::smatch line;
    ASSERT_TRUE(std::regex_search(run.standardError, line,
                                  std::regex("\\[LevelHud\\] Level 1 complete after [0-9]+ s: ([^\\n]*)")))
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

namespace {

// The level bundle that tools/content writes, served from a loopback server; the second run, with
// the server gone, plays the same levels from the copy the first run kept.
TEST_F(MiningGameCliTest, LevelsComeFromABundleAndFromItsKeptCopyWhenTheServerIsGone) {
    const std::optional<std::string> bundle = platform::AssetsFolder::ReadText(
        std::filesystem::path(VELM_SOURCE_DIR) / "assets/bundles/levels.bundle");
    ASSERT_TRUE(bundle.has_value());
    int requests = 0;
    velm::test::LoopbackHttpServer server;
    // Bundle downloads ask for the mobile bundle name.
    server.server().Get("/levels.assetbundle", [&](const httplib::Request&, httplib::Response& res) {
        ++requests;
        res.set_content(*bundle, "application/zip");
    });
    server.Start();
    const std::string url = server.Url("/levels.bundle");
    const std::string common = Common() + " --seed 7 --report json --levels " + url;
    SeparateRun first = RunSeparately(common + " --autoplay --seconds 120");
    ASSERT_EQ(first.exitCode, 0) << first.standardError;
    EXPECT_NE(first.standardError.find("5 levels from " + url + " (server)"), std::string::npos)
        << first.standardError;
    EXPECT_EQ(requests, 1);
    const nlohmann::ordered_json played = first.Report();
    ASSERT_TRUE(played.is_object()) << first.standardOutput;
    EXPECT_EQ(played["level"], 0) << played;
    EXPECT_GT(played["rocksBroken"].get<int>(), 0) << played;
    server.Stop();

    SeparateRun second = RunSeparately(common + " --frames 30");
    ASSERT_EQ(second.exitCode, 0) << second.standardError;
    EXPECT_NE(second.standardError.find("5 levels from " + url + " (cache)"), std::string::npos)
        << second.standardError;
    EXPECT_TRUE(second.Report().is_object()) << second.standardOutput;
}

TEST_F(MiningGameCliTest, LevelsThatCannotBeFetchedEndTheRunWithAnError) {
    velm::test::LoopbackHttpServer server;
    server.server().Get("/junk.assetbundle", [](const httplib::Request&, httplib::Response& res) {
        res.set_content("not a bundle", "application/zip");
    });
    server.Start();
    for (const std::string path : {"/missing.bundle", "/junk.bundle"}) {
        SCOPED_TRACE(path);
        SeparateRun run = RunSeparately(Common() + " --frames 3 --levels " + server.Url(path));
        EXPECT_EQ(run.exitCode, 1);
        EXPECT_NE(run.standardError.find("mining-game: --levels: cannot get the level bundle"),
                  std::string::npos)
            << run.standardError;
    }
}

}  // namespace
