#pragma once
// The built game executable, run from window tests as a separate process.

#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <system_error>

namespace velm::test {

// VELM_MINING_GAME when set, else the build tree's app/mining-game beside this test's folder.
inline std::filesystem::path MiningGame() {
    if (const char* env = std::getenv("VELM_MINING_GAME"); env != nullptr && *env != '\0') return env;
    std::error_code ec;
    const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", ec);
    return self.parent_path().parent_path() / "app" / "mining-game";
}

// Runs the game with its progress in `dir`/data and `arguments` after that; returns its exit
// status (-1 when it did not exit) with its standard output and error in `output`.
inline int RunMiningGame(const std::filesystem::path& dir, const std::string& arguments,
                         std::string& output) {
    const std::filesystem::path log = dir / "output.txt";
    const std::string command = "'" + MiningGame().string() + "' --data-dir '" + (dir / "data").string() +
                                "' " + arguments + " > '" + log.string() + "' 2>&1";
    const int status = std::system(command.c_str());
    std::ifstream in(log);
    std::stringstream text;
    text << in.rdbuf();
    output = text.str();
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

}  // namespace velm::test
