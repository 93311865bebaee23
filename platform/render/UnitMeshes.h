#pragma once
// The unit meshes shapes are drawn from, each fitting the cube -0.5..0.5 (the cylinder stands
// along y): positions with outward normals, as indexed triangles.

#include <cstdint>
#include <vector>

#include "platform/math/Vector3.h"
#include "platform/render/ShapeRenderer.h"

namespace platform {

struct MeshVertex {
    Vector3 position;
    Vector3 normal;
};

struct MeshData {
    std::vector<MeshVertex> vertices;
    std::vector<std::uint32_t> indices;
};

MeshData BuildUnitMesh(UnitMesh mesh);

}  // namespace platform
