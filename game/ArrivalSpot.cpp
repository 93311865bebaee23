/*
 * Compares the current level index with the last one seen on each update and, when it changes,
 * pushes the miner out of a circle around the base's upgrade area. The calculation is flat, in x
 * and z, and keeps the miner's height.
 */
#include "game/ArrivalSpot.h"

#include <cmath>

#include "game/Levels.h"
#include "game/Player.h"

void ArrivalSpot::Reflect(platform::TypeBuilder<ArrivalSpot>& type) {
    type.Field("_clearance", &ArrivalSpot::_clearance);
}

VELM_DEFINE_TYPE(ArrivalSpot, "ArrivalSpot")

void ArrivalSpot::OnUpdate() {
    const LevelController* levels = LevelController::_pInstance();
    if (levels == nullptr || levels->_pCurrentLevelIndex() == lastLevel_) return;
    // Marked as seen before the lookups below, so each change of index gets one attempt, even when
    // the area or the miner is absent.
    lastLevel_ = levels->_pCurrentLevelIndex();
    const LevelBehaviour* level = levels->_pCurrentLevelBehaviour();
    const PlayersBase* base = level != nullptr ? level->_pPlayersBase() : nullptr;
    const platform::Transform* area = base != nullptr ? base->_pUpgradeArea() : nullptr;
    PlayerController* miner = PlayerController::_pInstance();
    if (area == nullptr || miner == nullptr) return;

    const platform::Vector3 at = miner->transform().position();
    const platform::Vector3 centre = area->position();
    float dx = at.x - centre.x, dz = at.z - centre.z;
    const float distance = std::sqrt(dx * dx + dz * dz);
    if (distance >= _clearance) return;
    // Straight on the centre: towards the middle of the level (the area lies to one side).
    if (distance < 1e-3f) {
        dx = centre.x > 0 ? -1.0f : 1.0f;
        dz = 0;
    } else {
        // An offset of (1.5, 2) has length 2.5 and becomes (0.6, 0.8); a clearance of 4.5 then
        // puts the miner at (2.7, 3.6) from the centre.
        dx /= distance;
        dz /= distance;
    }
    miner->transform().position({centre.x + dx * _clearance, at.y, centre.z + dz * _clearance});
}
