#pragma once
// Ore collected per kind and ore deposited, from what a run shows frame by frame: the carried
// count of each kind and the deposits made. A kind's collection in a frame is its count's gain
// plus what was deposited of it in that frame.

#include <array>
#include <cstdint>
#include <optional>

#include "game/RockType.h"

namespace velm::app {

class OreLedger {
  public:
    static constexpr int KINDS = 6;
    using Counts = std::array<int, KINDS>;

    // One frame: the carried counts after it, and the deposit it made, if any (the game makes at
    // most one per frame). `depositedKind` is the kind when known; without it, the kind whose
    // count fell, else the kind the game deposits first (the lowest one held), is taken.
    void Frame(const Counts& carried, bool deposited, std::optional<RockType> depositedKind = std::nullopt);

    std::int64_t collected(RockType kind) const { return collected_[static_cast<std::size_t>(kind)]; }
    std::int64_t deposited() const { return deposited_; }

  private:
    RockType GuessDepositedKind(const Counts& carried) const;

    Counts carried_{};
    std::array<std::int64_t, KINDS> collected_{};
    std::int64_t deposited_ = 0;
};

}  // namespace velm::app
