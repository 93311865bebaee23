#pragma once
// Reads a glTF 2.0 file (or any format assimp reads) into one Mesh: every mesh of the file's
// scene, placed by its node's transform, becomes a sub-mesh. The file's right-handed space
// (+z towards the viewer) is turned into the engine's left-handed one by mirroring x.

#include <filesystem>
#include <memory>
#include <string>

#include "platform/mesh/Mesh.h"

namespace platform {

// The mesh named after the file; null with `error` ("<file>: <why>") when it cannot be read.
std::unique_ptr<Mesh> LoadMeshFile(const std::filesystem::path& file, std::string& error);

}  // namespace platform
