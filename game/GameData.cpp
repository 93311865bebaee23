#include "game/GameData.h"

const int GameData::NUM_ROCK_TYPES = static_cast<int>(std::size(platform::EnumNames<RockType>::names));

void GameData::Reflect(platform::TypeBuilder<GameData>& type) {
    type.Field("_rockDatas", &GameData::_rockDatas);
}
VELM_DEFINE_TYPE(GameData, "GameData")

const GameData::RockData& GameData::GetRockData(RockType type) const {
    return _rockDataLookup.at(type);
}

void GameData::OnAfterLoad() {}
