#pragma once
// The census of what is loaded: every engine object that is an asset adds its record, runtime
// textures theirs, and sources that hold assets outside the object model (the renderer's
// shaders and materials) add what they hold.

#include <functional>

#include "platform/core/AssetCensus.h"

namespace platform {

class LoadedAssets {
  public:
    using Source = std::function<void(AssetCensus&)>;

    static AssetCensus Take();
    // Returns an id for RemoveSource.
    static int AddSource(Source source);
    static void RemoveSource(int id);
};

}  // namespace platform
