#pragma once
// The mesh assets under assets/meshes/, loaded by name ("Pyramid" reads meshes/Pyramid.gltf)
// once and kept until the statics are reset; a Ref to one reads as none afterwards.

#include <string>

#include "platform/mesh/Mesh.h"

namespace platform {

class Meshes {
  public:
    static constexpr const char* LOG_TAG = "[Meshes] ";
    // The mesh, or null with an error logged (once per name) when it cannot be read.
    static Mesh* Load(const std::string& name);
    static void Reset();
};

}  // namespace platform
