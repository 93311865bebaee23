// --record and --replay end to end, on the built game: autoplayed sessions replay to the same
// report and digest, a doctored recording names the frame where it parts, bad files are refused
// with exit 2, and a recording cut short replays its whole frames.

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace {

namespace fs = std::filesystem;

// The exit code starts at -1, which no finished run can give, so a game that could not be launched
// fails a check for 0, 1 or 2 instead of passing by accident.
struct GameResult {
    int exitCode = -1;
    std::vector<std::string> out;  // standard output, by line
    std::string errors;
};

// Reads in binary mode so that recordings and saves compare byte for byte. A file that cannot be
// opened reads as an empty string, with no error raised.
std::string ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Each test works in a folder of its own: Record writes a session there, the test may alter the
// file, and Replay runs it again. Both go through Game, which starts the built program as a
// separate process, so the tests judge only its exit code, its printed lines and its files.
class MiningGameReplayTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // The process id and test name keep parallel runs apart. A folder left behind under the
        // same name is removed first, since an old save would change where a session starts.
        dir_ = fs::temp_directory_path() / ("velm-replay-test-" + std::to_string(::getpid()) + "-" +
                                            ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir_);
        fs::create_directories(dir_);
    }
    void TearDown() override { fs::remove_all(dir_); }

    // The arguments reach the shell unquoted, so a test may pass shell operators as well as
    // options. Standard error goes to a file that each run overwrites, which leaves the pipe
    // carrying standard output alone.
    GameResult Game(const std::string& arguments) {
        GameResult run;
        const fs::path errors = dir_ / "errors.txt";
        const std::string command =
            std::string(MINING_GAME_BINARY) + " " + arguments + " 2>" + errors.string();
        FILE* pipe = popen(command.c_str(), "r");
        if (pipe == nullptr) return run;
        std::array<char, 4096> buffer{};
        std::string out;
        // A line longer than the buffer arrives in several pieces. Appending them before splitting
        // into lines keeps a long JSON report whole.
        while (std::fgets(buffer.data(), static_cast<int>(buffer.size()), pipe) != nullptr)
            out += buffer.data();
        const int status = pclose(pipe);
        // A death by signal is mapped as shells do it, so signal 9 gives 137 whether the shell was
        // killed or reports a killed child.
        run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
        // A final newline adds no empty entry, so the size of out is the number of lines printed,
        // which several tests check exactly.
        std::istringstream lines(out);
        for (std::string line; std::getline(lines, line);)
            run.out.push_back(line);
        run.errors = ReadFile(errors);
        return run;
    }
    // Records an autoplayed session of `seconds` on `seed` from the save in `data`.
    GameResult Record(const fs::path& file, int seed, int seconds, const fs::path& data) {
        // The JSON report is asked for here so that the last output line can go to Comparable. The
        // save in the data folder carries over between calls that name the same folder.
        return Game("--headless --autoplay --quiet --report json --seed " + std::to_string(seed) +
                    " --seconds " + std::to_string(seconds) + " --data-dir " + data.string() + " --record " +
                    file.string());
    }
    // No seed, length or data folder is passed, because a replay has to find its start in the
    // recording. Extra options go last.
    GameResult Replay(const fs::path& file, const std::string& more = "") {
        return Game("--replay " + file.string() + " --headless --quiet " + more);
    }
    fs::path dir_;
};

// The report without the one figure that depends on the machine.
nlohmann::json Comparable(const std::string& line) {
    // With exceptions turned off, text that is not JSON gives a discarded value. That is not an
    // object, so the caller's assertion can print the offending line.
    nlohmann::json report = nlohmann::json::parse(line, nullptr, false);
    if (report.is_object()) report.erase("wallSeconds");
    return report;
}

TEST_F(MiningGameReplayTest, AutoplayedSessionsReplayToTheSameReportAndDigestEveryTime) {
    const fs::path data = dir_ / "data";
    for (int seed : {1, 2, 3}) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        // Each session starts from the save the one before left: the replay must lay it out.
        const fs::path file = dir_ / ("seed" + std::to_string(seed) + ".rec");
        const GameResult recorded = Record(file, seed, 20, data);
        ASSERT_EQ(recorded.exitCode, 0) << recorded.errors;
        ASSERT_FALSE(recorded.out.empty());
        // Seed 1 starts from an empty folder and has no earlier money to record. Seeds 2 and 3
        // must carry the stored value in the recording itself.
        if (seed > 1) {
            EXPECT_NE(ReadFile(file).find("\npref [\"Money\""), std::string::npos);
        }
        const nlohmann::json expected = Comparable(recorded.out.back());
        ASSERT_TRUE(expected.is_object()) << recorded.out.back();
        // Taken after recording and before the replays, so a difference later can only come from a
        // replay.
        const std::string saved = ReadFile(data / "preferences.sqlite");

        std::string firstLine;
        // The first output line is the verdict and the second the report. Twenty seconds at 60
        // frames a second make the 1200 frames expected; comparing the whole verdict line across
        // both runs also compares the digest.
        for (int time = 0; time < 2; ++time) {
            const GameResult replayed = Replay(file, "--report json");
            ASSERT_EQ(replayed.exitCode, 0) << replayed.errors;
            ASSERT_EQ(replayed.out.size(), 2u) << replayed.errors;
            EXPECT_EQ(Comparable(replayed.out.back()), expected);
            EXPECT_NE(replayed.out[0].find(": 1200 frames, digest "), std::string::npos) << replayed.out[0];
            EXPECT_NE(replayed.out[0].find("matches the recording"), std::string::npos) << replayed.out[0];
            if (time == 0) firstLine = replayed.out[0];
            EXPECT_EQ(replayed.out[0], firstLine);
        }
        EXPECT_EQ(ReadFile(data / "preferences.sqlite"), saved) << "a replay touched the player's save";
    }
}

TEST_F(MiningGameReplayTest, ARecordingMissingOneEventNamesTheFirstDivergingFrame) {
    const fs::path file = dir_ / "full.rec";
    ASSERT_EQ(Record(file, 5, 20, dir_ / "data").exitCode, 0);
    // Leave out one press in the middle of the session.
    std::vector<std::string> lines;
    std::istringstream in(ReadFile(file));
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    std::vector<std::size_t> presses;
    for (std::size_t i = 0; i < lines.size(); ++i)
        if (lines[i].rfind("down ", 0) == 0) presses.push_back(i);
    // With three presses or more, the middle one has a press on either side: of three, index 1 is
    // removed.
    ASSERT_GE(presses.size(), 3u);
    std::size_t removed = presses[presses.size() / 2];
    std::int64_t frameOfPress = 0;
    // Each comparison adds 0 or 1. A frame is closed by a bare "f" or by "f " with a value, and
    // the space keeps the header's "frames" line out of the count.
    for (std::size_t i = 0; i < removed; ++i)
        frameOfPress += lines[i] == "f" || lines[i].rfind("f ", 0) == 0;
    ++frameOfPress;  // the press belonged to the frame after the ones closed before it
    const fs::path doctored = dir_ / "doctored.rec";
    {
        // The inner block closes the stream, so the whole file is on disk before the game opens
        // it.
        std::ofstream out(doctored, std::ios::binary);
        for (std::size_t i = 0; i < lines.size(); ++i)
            if (i != removed) out << lines[i] << "\n";
    }
    const GameResult replayed = Replay(doctored);
    EXPECT_EQ(replayed.exitCode, 1) << replayed.errors;
    ASSERT_EQ(replayed.out.size(), 1u) << replayed.errors;
    const std::string& line = replayed.out[0];
    const std::string marker = "the first diverging frame is ";
    ASSERT_NE(line.find(marker), std::string::npos) << line;
    // The number is read up to the first character that is not a digit, so text may follow it.
    const std::int64_t diverging = std::stoll(line.substr(line.find(marker) + marker.size()));
    // Digests are stored every 60 frames: the first one after the missing press parts (or a later
    // one, if the press changed nothing at once).
    EXPECT_GE(diverging, frameOfPress) << line;
    EXPECT_EQ(diverging % 60 == 0 || diverging == 1200, true) << line;
    // The digest before the diverging one must still agree. If 130 frames closed before the press,
    // it belongs to frame 131; the digest at 180 is the first that can differ, and agreement runs
    // to 120.
    EXPECT_NE(line.find("agree up to frame " + std::to_string(diverging - 60)), std::string::npos) << line;
}

TEST_F(MiningGameReplayTest, ARecordingCutShortReplaysUpToItsLastWholeFrame) {
    const fs::path file = dir_ / "full.rec";
    ASSERT_EQ(Record(file, 4, 5, dir_ / "data").exitCode, 0);
    std::string text = ReadFile(file);
    // Cut in the middle of a line near the end, as a process killed while writing leaves it.
    const std::size_t cut = text.rfind("\nf") + 1;
    // Keeps the "f" that opens the last frame line but not its newline, so the file ends in an
    // unfinished record.
    text = text.substr(0, cut + 1);
    std::size_t whole = 0;
    std::istringstream lines(text);
    for (std::string line; std::getline(lines, line);)
        whole += !lines.eof() && (line == "f" || line.rfind("f ", 0) == 0);
    const fs::path cutFile = dir_ / "cut.rec";
    std::ofstream(cutFile, std::ios::binary) << text;
    const GameResult replayed = Replay(cutFile);
    EXPECT_EQ(replayed.exitCode, 0) << replayed.errors;
    ASSERT_EQ(replayed.out.size(), 1u) << replayed.errors;
    EXPECT_NE(replayed.out[0].find(": " + std::to_string(whole) + " frames,"), std::string::npos)
        << replayed.out[0];
    EXPECT_NE(replayed.out[0].find("cut short after its last whole frame"), std::string::npos)
        << replayed.out[0];
    // Five seconds make 300 frames. Without the last, 299 remain, and the latest digest among them
    // is the one at frame 240.
    EXPECT_NE(replayed.out[0].find("agree up to frame 240"), std::string::npos) << replayed.out[0];
}

TEST_F(MiningGameReplayTest, ARecordingKilledMidRunReplaysWhatItWrote) {
    const fs::path file = dir_ / "killed.rec";
    // Killed without warning part way through a long run: no end line, perhaps half a line.
    const GameResult killed =
        Game("--headless --autoplay --quiet --seed 6 --seconds 900 --data-dir " + (dir_ / "data").string() +
             " --record " + file.string() + " & GAME=$!; sleep 1.5; kill -KILL $GAME; wait $GAME");
    EXPECT_EQ(killed.exitCode, 128 + 9) << "the shell reports the kill: " << killed.errors;
    const std::string text = ReadFile(file);
    // The header must be complete for a replay to start, while the absent end line proves that the
    // run did not finish by itself.
    ASSERT_NE(text.find("\nframes\n"), std::string::npos);
    EXPECT_EQ(text.find("\nend "), std::string::npos);
    const GameResult replayed = Replay(file);
    EXPECT_EQ(replayed.exitCode, 0) << replayed.errors;
    ASSERT_EQ(replayed.out.size(), 1u) << replayed.errors;
    EXPECT_NE(replayed.out[0].find("cut short after its last whole frame"), std::string::npos)
        << replayed.out[0];
}

TEST_F(MiningGameReplayTest, BadFilesExitWithTwoAndOneLineNamingFileAndPlace) {
    // The place is the text expected straight after the file's path: a line number, then the start
    // of the message.
    struct Case {
        const char* name;
        std::string text;
        std::string place;
    };
    const std::vector<Case> cases = {
        {"foreign.rec", "{\"objects\": []}\n", ":1: not an input recording"},
        {"version.rec", "velm-input-recording 99\n", ":1: format version 99"},
        {"header.rec", "velm-input-recording 1\nseed 1\nscr", ":3: the recording is cut short in its header"},
        {"corrupt.rec",
         "velm-input-recording 1\nseed 1\nscreen 9 9\nscene \"Game\"\nframes\nf 0.01\nmove a b\nf\n",
         ":7: expected an input record"},
    };
    for (const Case& c : cases) {
        const fs::path file = dir_ / c.name;
        std::ofstream(file, std::ios::binary) << c.text;
        const GameResult run = Replay(file);
        EXPECT_EQ(run.exitCode, 2) << c.name << ": " << run.errors;
        // Searching backwards from position 0 can match only at the start, so this tests that the
        // message begins with the program name, path and place.
        EXPECT_EQ(run.errors.rfind("mining-game: " + file.string() + c.place, 0), 0u) << run.errors;
        EXPECT_EQ(std::count(run.errors.begin(), run.errors.end(), '\n'), 1) << run.errors;
    }
    // A file that cannot be read has no line to point to, so the message names only the file.
    const GameResult missing = Replay(dir_ / "none.rec");
    EXPECT_EQ(missing.exitCode, 2);
    EXPECT_NE(missing.errors.find("none.rec: cannot be read"), std::string::npos) << missing.errors;
}

TEST_F(MiningGameReplayTest, AReplayTakesItsStartFromTheRecordingOnly) {
    ASSERT_EQ(Record(dir_ / "a.rec", 1, 1, dir_ / "data").exitCode, 0);
    // Each of these would set the start, drive the input or begin another recording, so each must
    // be refused although the recording itself is good.
    for (const char* extra :
         {"--seed 3", "--data-dir x", "--scene Game", "--screen 10x10", "--autoplay", "--record b.rec"}) {
        const GameResult run = Replay(dir_ / "a.rec", extra);
        EXPECT_EQ(run.exitCode, 2) << extra << ": " << run.errors;
    }
    const GameResult help = Game("--help");
    std::string text;
    for (const std::string& line : help.out)
        text += line + "\n";
    EXPECT_NE(text.find("--record"), std::string::npos);
    EXPECT_NE(text.find("--replay"), std::string::npos);
}

}  // namespace
