#pragma once
// Where the miner arrives at a level: the level controller keeps the miner where it crossed into
// the level, which can be on the upgrade area, and the upgrade panel would then open by itself.
// When a new level is loaded with the miner closer than `_clearance` (ground distance) to the
// base's upgrade area, this moves the miner out to that distance, straight away from the area.

#include "platform/core/Reflection.h"
#include "platform/scene/Component.h"

class ArrivalSpot : public platform::Component {
    VELM_OBJECT(ArrivalSpot, platform::Component)

  public:
    static constexpr const char* LOG_TAG = "[ArrivalSpot] ";

    // Configuration: wider than the upgrade panel's trigger distance.
    float _clearance = 4.5f;

    void OnUpdate() override;

  private:
    int lastLevel_ = -1;
};
