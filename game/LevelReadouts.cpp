/*
 * Computes the HUD's progress share, shortfall text and level totals from plain numbers.
 * LevelTally works by differences: Restart sets the baseline, then Frame compares the new carried
 * counts and money with the last ones and makes them the next baseline. SummaryText formats the
 * running totals without changing them.
 */
#include "game/LevelReadouts.h"

#include <algorithm>
#include <cctype>
#include <cmath>

float LevelProgressShare(float startZ, float baseZ, float minerZ) {
    const float length = baseZ - startZ;
    // No next base (the level controller gives the largest float) or a way of no length.
    if (!std::isfinite(length) || length <= 0 || baseZ >= 1e30f) return 0;
    // With the start at 10, the base at 60 and the miner at 35 the share is 25 / 50 = 0.5; a miner
    // behind the start gives 0, one past the base gives 1.
    return std::clamp((minerZ - startZ) / length, 0.0f, 1.0f);
}

std::string MissingMoneyText(float cost, float money) {
    // The negated comparison also catches NaN on either side, which gives the empty text.
    if (!(money < cost)) return "";
    // Cost 100 with money 99.5 leaves 0.5, shown as NEED 1.
    const double missing = std::ceil(static_cast<double>(cost) - static_cast<double>(money));
    return "NEED " + std::to_string(static_cast<long long>(std::max(missing, 1.0)));
}

void LevelTally::Restart(const OreCounts& carried, float money) {
    ore_ = {};
    lastCarried_ = carried;
    lastMoney_ = money;
    rocksBroken_ = 0;
    moneyEarned_ = 0;
}

void LevelTally::Frame(const OreCounts& carried, float money, int rocksBrokenNow, bool deposited,
                       std::optional<RockType> depositedKind) {
    std::optional<std::size_t> depositedIndex;
    if (depositedKind) depositedIndex = static_cast<std::size_t>(*depositedKind);
    for (std::size_t kind = 0; deposited && !depositedIndex && kind < KIND_COUNT; ++kind)
        if (carried[kind] < lastCarried_[kind]) depositedIndex = kind;
    for (std::size_t kind = 0; deposited && !depositedIndex && kind < KIND_COUNT; ++kind)
        if (lastCarried_[kind] > 0) depositedIndex = kind;
    for (std::size_t kind = 0; kind < KIND_COUNT; ++kind) {
        // With 3 carried, one picked up and one deposited in the same frame the count stays 3, and
        // the gain is 3 - 3 + 1 = 1. A deposit alone gives 2 - 3 + 1 = 0.
        const int gain = carried[kind] - lastCarried_[kind] + (deposited && depositedIndex == kind ? 1 : 0);
        if (gain > 0) ore_[kind] += gain;
    }
    lastCarried_ = carried;
    if (money > lastMoney_) moneyEarned_ += money - lastMoney_;
    lastMoney_ = money;
    rocksBroken_ += std::max(rocksBrokenNow, 0);
}

std::string LevelTally::SummaryText() const {
    std::string ore;
    // Stone is never collected.
    for (std::size_t kind = 1; kind < KIND_COUNT; ++kind) {
        if (ore_[kind] == 0) continue;
        std::string name = ToString(static_cast<RockType>(kind));
        std::transform(name.begin(), name.end(), name.begin(),
                       [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
        if (!ore.empty()) ore += "  ";
        ore += name + " " + std::to_string(ore_[kind]);
    }
    if (ore.empty()) ore = "NO ORE";
    return ore + "\nROCKS BROKEN " + std::to_string(rocksBroken_) + "\nMONEY EARNED " +
           std::to_string(static_cast<long long>(std::lround(moneyEarned_)));
}
