/*
 * Registers a source that appends its own copy of the record to each census it is handed, and
 * removes that source by id on destruction.
 */
#include "platform/render/CensusEntry.h"

#include "platform/scene/LoadedAssets.h"

namespace platform {

CensusEntry::CensusEntry(ShaderRecord shader)
    : sourceId_(
          LoadedAssets::AddSource([shader](AssetCensus& census) { census.shaders.push_back(shader); })) {}

CensusEntry::CensusEntry(MaterialRecord material)
    : sourceId_(LoadedAssets::AddSource(
          [material](AssetCensus& census) { census.materials.push_back(material); })) {}

CensusEntry::~CensusEntry() {
    LoadedAssets::RemoveSource(sourceId_);
}

}  // namespace platform
