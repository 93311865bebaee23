#pragma once
// Builds a JSON tree from a token stream. Nulls become the string "Null" in objects and are
// dropped from arrays; a tree in which no object member was read gives none.

#include "platform/core/JsonData.h"
#include "platform/core/JsonReader.h"

class JsonMapperLite {
  public:
    // When set, every token read is logged with a line beginning "JsonMapperLite: ".
    static inline bool DO_DEBUG = false;
    // Whether a member of some object was read during the current call.
    static inline bool _loadedAnything = false;

    static platform::JsonNode ToObject(platform::JsonReader& reader);

  private:
    static bool Read(platform::JsonReader& reader);
    static platform::JsonNode ReadObject(platform::JsonReader& reader);
    static platform::JsonNode ReadArray(platform::JsonReader& reader);
};
