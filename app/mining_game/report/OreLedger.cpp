#include "app/mining_game/report/OreLedger.h"

namespace velm::app {

void OreLedger::Frame(const Counts& carried, bool deposited, std::optional<RockType> depositedKind) {
    Counts out{};
    if (deposited) {
        const RockType kind = depositedKind ? *depositedKind : GuessDepositedKind(carried);
        const auto index = static_cast<std::size_t>(kind);
        if (index < out.size()) out[index] = 1;
        ++deposited_;
    }
    for (std::size_t kind = 0; kind < carried.size(); ++kind) {
        // A count only falls through deposits; anything else that lowers it is not ore collected.
        const int gained = carried[kind] - carried_[kind] + out[kind];
        if (gained > 0) collected_[kind] += gained;
    }
    carried_ = carried;
}

RockType OreLedger::GuessDepositedKind(const Counts& carried) const {
    const auto first = static_cast<std::size_t>(RockType::Silver);
    // Only a deposit lowers a count.
    for (std::size_t kind = first; kind < carried_.size(); ++kind)
        if (carried[kind] < carried_[kind]) return static_cast<RockType>(kind);
    // Else the kind the game deposits first: the lowest one held.
    for (std::size_t kind = first; kind < carried_.size(); ++kind)
        if (carried_[kind] > 0) return static_cast<RockType>(kind);
    // Collected and deposited within the same frame: which kind cannot be told; the first is taken.
    return RockType::Silver;
}

}  // namespace velm::app
