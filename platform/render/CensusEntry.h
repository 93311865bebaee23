#pragma once
// The renderer's shaders and materials in the census of loaded assets: each adds its record for
// as long as it lives.

#include <string>

#include "platform/core/AssetCensus.h"

namespace platform {

class CensusEntry {
  public:
    explicit CensusEntry(ShaderRecord shader);
    explicit CensusEntry(MaterialRecord material);
    ~CensusEntry();
    CensusEntry(const CensusEntry&) = delete;
    CensusEntry& operator=(const CensusEntry&) = delete;

  private:
    int sourceId_ = 0;
};

}  // namespace platform
