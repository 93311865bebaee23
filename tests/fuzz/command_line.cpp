// The game's command line: the input is split into arguments at NUL and newline bytes and read
// as the options; any outcome (a run, help, exit 2 with one line) is fine, a crash or throw is not.

#include <cstdio>
#include <string>
#include <vector>

#include "app/mining_game/Options.h"
#include "tests/fuzz/FuzzTarget.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    velm::fuzz::Prepare();
    constexpr std::size_t kMaxArguments = 64;
    std::vector<std::string> arguments{"mining-game"};
    std::string current;
    for (char c : velm::fuzz::Text(data, size)) {
        if (c == '\0' || c == '\n') {
            if (arguments.size() == kMaxArguments) break;
            arguments.push_back(current);
            current.clear();
        } else {
            current += c;
        }
    }
    if (!current.empty() && arguments.size() < kMaxArguments) arguments.push_back(current);
    std::vector<char*> argv;
    for (std::string& a : arguments)
        argv.push_back(a.data());
    argv.push_back(nullptr);
    velm::app::Options options;
    velm::app::ParseOptions(static_cast<int>(arguments.size()), argv.data(), options);
    return 0;
}
