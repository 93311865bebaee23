/*
 * Rebuilds a map by ore kind from the serialised list after each load; lookups read only that map,
 * so a later change to the list stays unseen until OnAfterLoad runs again.
 */
#include "game/GameData.h"

#include <string>

#include "platform/core/Log.h"

// Loops cast 0 up to this count to RockType, so the enumerators must run from 0 without gaps.
const int GameData::NUM_ROCK_TYPES = static_cast<int>(std::size(platform::EnumNames<RockType>::names));

void GameData::Reflect(platform::TypeBuilder<GameData>& type) {
    type.Field("_rockDatas", &GameData::_rockDatas);
}
VELM_DEFINE_TYPE(GameData, "GameData")

const GameData::RockData& GameData::GetRockData(RockType type) const {
    return _rockDataLookup.at(type);
}

void GameData::OnAfterLoad() {
    _rockDataLookup.clear();
    for (const RockData& data : _rockDatas) {
        // Each kind is listed once; a repeated one would silently shadow the first.
        if (!_rockDataLookup.emplace(data._type, data).second) {
            platform::Log::Error(LOG_TAG, std::string("The ore kind ") + ::ToString(data._type) +
                                              " is listed more than once; the first entry is used");
        }
    }
}
