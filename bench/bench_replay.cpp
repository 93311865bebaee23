// How fast a recorded session replays, against the headless autoplay that made it, and whether
// replays are repeatable. For each seed: a headless autoplay run (the baseline), the same run
// recorded with --record, then the recording replayed headless several times (and, with
// --other BINARY, by another build too). Every replay must give the recorded report (wall time
// aside), match the recorded digest and print the same digest line.
//
// Prints "ratio replay_speed <simulated seconds per wall second of the replays>" and
// "ratio replay_vs_autoplay <that over the autoplay's>"; exits 1 when any replay differed.
//
//   bench_replay [--seconds S (900)] [--seeds N (3)] [--replays K (3)] [--other BINARY]

#include <stdlib.h>
#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#include <nlohmann/json.hpp>

#include "bench/support/RatioReporter.h"

namespace {

namespace fs = std::filesystem;

struct GameRun {
    int exitCode = -1;
    std::vector<std::string> lines;  // standard output
    nlohmann::json report;           // the last line, parsed
    double simulated() const { return report.value("simulatedSeconds", 0.0); }
    double wall() const { return report.value("wallSeconds", 0.0); }
    // The report without the figure that depends on the machine.
    nlohmann::json comparable() const {
        nlohmann::json r = report;
        if (r.is_object()) r.erase("wallSeconds");
        return r;
    }
};

GameRun RunGame(const std::string& binary, const std::string& arguments) {
    GameRun run;
    const std::string command = "'" + binary + "' " + arguments + " --headless --quiet --report json";
    FILE* pipe = popen(command.c_str(), "r");
    if (pipe == nullptr) return run;
    std::array<char, 8192> buffer{};
    std::string line;
    while (std::fgets(buffer.data(), static_cast<int>(buffer.size()), pipe) != nullptr) {
        line += buffer.data();
        if (!line.empty() && line.back() == '\n') {
            line.pop_back();
            run.lines.push_back(line);
            line.clear();
        }
    }
    const int status = pclose(pipe);
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    if (!run.lines.empty()) run.report = nlohmann::json::parse(run.lines.back(), nullptr, false);
    return run;
}

}  // namespace

int main(int argc, char** argv) {
    double seconds = 900;
    int seeds = 3, replays = 3;
    std::string other;
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string flag = argv[i];
        if (flag == "--seconds")
            seconds = std::atof(argv[i + 1]);
        else if (flag == "--seeds")
            seeds = std::atoi(argv[i + 1]);
        else if (flag == "--replays")
            replays = std::atoi(argv[i + 1]);
        else if (flag == "--other")
            other = argv[i + 1];
        else {
            std::fprintf(stderr, "bench_replay: unknown option %s\n", argv[i]);
            return 2;
        }
    }
    std::string folder = (fs::temp_directory_path() / "velm-bench-replay-XXXXXX").string();
    if (mkdtemp(folder.data()) == nullptr) {
        std::perror("bench_replay: cannot make a temporary folder");
        return 1;
    }
    const std::string game = MINING_GAME_BINARY;
    double autoplaySimulated = 0, autoplayWall = 0, replaySimulated = 0, replayWall = 0;
    bool identical = true;
    for (int seed = 1; seed <= seeds; ++seed) {
        const std::string run = " --seed " + std::to_string(seed) + " --seconds " + std::to_string(seconds);
        const fs::path data = fs::path(folder) / ("data-" + std::to_string(seed));
        const fs::path plainData = fs::path(folder) / ("plain-" + std::to_string(seed));
        const fs::path file = fs::path(folder) / ("seed-" + std::to_string(seed) + ".rec");
        const GameRun plain = RunGame(game, "--autoplay" + run + " --data-dir '" + plainData.string() + "'");
        const GameRun recorded = RunGame(game, "--autoplay" + run + " --data-dir '" + data.string() +
                                                   "' --record '" + file.string() + "'");
        if (plain.exitCode != 0 || recorded.exitCode != 0 || !recorded.report.is_object()) {
            std::fprintf(stderr, "bench_replay: seed %d: the autoplay run failed\n", seed);
            identical = false;
            continue;
        }
        autoplaySimulated += plain.simulated();
        autoplayWall += plain.wall();
        if (plain.comparable() != recorded.comparable()) {
            std::fprintf(stderr, "bench_replay: seed %d: recording changed the run\n", seed);
            identical = false;
        }
        std::string digestLine;
        std::vector<std::string> binaries(static_cast<std::size_t>(replays), game);
        if (!other.empty()) binaries.push_back(other);
        for (const std::string& binary : binaries) {
            const GameRun replayed = RunGame(binary, "--replay '" + file.string() + "'");
            const bool same = replayed.exitCode == 0 && replayed.lines.size() == 2 &&
                              replayed.comparable() == recorded.comparable() &&
                              replayed.lines[0].find("matches the recording") != std::string::npos &&
                              (digestLine.empty() || replayed.lines[0] == digestLine);
            if (digestLine.empty() && !replayed.lines.empty()) digestLine = replayed.lines[0];
            std::fprintf(stderr, "bench_replay: seed %d, %s: %s\n", seed,
                         binary == game ? "replay" : binary.c_str(),
                         replayed.lines.empty() ? "(no output)" : replayed.lines[0].c_str());
            if (!same) {
                identical = false;
                continue;
            }
            if (binary == game) {
                replaySimulated += replayed.simulated();
                replayWall += replayed.wall();
            }
        }
    }
    std::error_code ignored;
    fs::remove_all(folder, ignored);
    std::printf("replays_identical %s\n", identical ? "yes" : "no");
    if (replayWall > 0) {
        velm::bench::RatioReporter::PrintRatio("replay_speed", replaySimulated, replayWall);
        if (autoplayWall > 0)
            velm::bench::RatioReporter::PrintRatio("replay_vs_autoplay", replaySimulated / replayWall,
                                                   autoplaySimulated / autoplayWall);
    }
    return identical ? 0 : 1;
}
