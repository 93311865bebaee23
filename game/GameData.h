#pragma once
// The game's data asset: per ore kind its icon and its money value. One instance, found in the
// resources under "GameData".

#include <map>
#include <vector>

#include "framework/core/VelmScriptableSingleton.h"
#include "game/RockType.h"
#include "platform/core/Reflection.h"
#include "platform/ui/Sprite.h"

class GameData : public VelmScriptableSingleton<GameData> {
    VELM_OBJECT(GameData, VelmScriptableSingleton<GameData>)

  public:
    struct RockData {
        RockType _type = RockType::Stone;
        platform::Sprite _sprite;  // may be none
        int _value = 0;            // money per deposited ore
        static void ReflectStruct(platform::StructBuilder<RockData>& s) {
            s.Field("_type", &RockData::_type)
                .Field("_sprite", &RockData::_sprite)
                .Field("_value", &RockData::_value);
        }
    };

    static constexpr const char* LOG_TAG = "[GameData] ";
    static const int NUM_ROCK_TYPES;

    // Configuration: one entry per ore kind.
    std::vector<RockData> _rockDatas;

    // The entry for `type`; throws std::out_of_range for a kind that has none.
    const RockData& GetRockData(RockType type) const;
    bool HasRockData(RockType type) const { return _rockDataLookup.count(type) != 0; }

    // The engine's serialisation callbacks: after loading, the lookup is filled from the list.
    void OnAfterLoad() override;
    void OnBeforeSave() override {}

  private:
    std::map<RockType, RockData> _rockDataLookup;
};
