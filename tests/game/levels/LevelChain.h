#pragma once
// A level controller with a chain of levels built in code. Each level is `kLength` long along
// +z: its start anchor at local (0, 0, 1), its end anchor at (0, 0, 1 + kLength), its base at
// (0, 0, 4) with two parts that drop in after 0 and 0.75 s (the second with particles), and its
// section triggers at z = 8, 11, 14... Levels start scattered sideways, so loading moves them.

#include <vector>

#include "game/Levels.h"
#include "platform/math/Vector3.h"

namespace velm::test {

struct LevelChain {
    static constexpr float kLength = 30;
    static constexpr float kStartZ = 1;
    static constexpr float kBaseZ = 4;
    static constexpr float kFirstSectionZ = 8;
    static constexpr float kSectionSpacing = 3;
    static const platform::Vector3 kPartPosition;  // of each part, in its base

    LevelController* controller = nullptr;
    std::vector<LevelBehaviour*> levels;
    // Per level: the part without delay and the one with 0.75 s.
    std::vector<PlayerBaseElementAnimator*> quickParts;
    std::vector<PlayerBaseElementAnimator*> lateParts;
    std::vector<std::vector<SectionCompletedTrigger*>> sections;

    // One level per entry, with that many section triggers; everything wakes at the end.
    static LevelChain Build(const std::vector<int>& sectionCounts);
};

}  // namespace velm::test
