/*
 * Reduces the running game to a 64-bit number by feeding a digest in a fixed order. Recorder and
 * replay both call GameDigest, so they must add the same values in the same order to be
 * comparable.
 */
#include "app/mining_game/replay/GameDigest.h"

#include "game/Currency.h"
#include "game/Levels.h"
#include "game/Player.h"
#include "game/PlayerData.h"
#include "game/Rocks.h"
#include "game/Upgrades.h"
#include "platform/runtime/WorldDigest.h"
#include "platform/scene/World.h"

namespace velm::app {

namespace {

template <typename T>
void AddPlaces(platform::WorldDigest& digest) {
    // The count goes in ahead of the transforms, so a missing or extra object changes the input
    // too.
    const auto found = platform::World::Get().FindObjectsOfType<T>();
    digest.Add(static_cast<std::int64_t>(found.size()));
    for (const T* component : found)
        digest.Add(component->transform());
}

}  // namespace

std::uint64_t GameDigest() {
    platform::WorldDigest digest;
    AddPlaces<PlayerController>(digest);
    AddPlaces<RockMaster>(digest);
    AddPlaces<RockChunk>(digest);
    digest.AddBodies();
    // The saved values only mean something while the components that own them exist.
    digest.Add(CurrencyController::instance ? PlayerData::_pMoney() : -1.0f);
    digest.Add(UpgradeBaseController::instance ? PlayerData::_pPower() : -1.0f);
    // A missing controller adds -1 instead of nothing.
    const LevelController* levels = LevelController::_pInstance();
    digest.Add(levels != nullptr ? levels->_pCurrentLevelIndex() : -1);
    return digest.value();
}

}  // namespace velm::app
