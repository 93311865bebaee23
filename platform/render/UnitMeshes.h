#pragma once
// The unit meshes shapes are drawn from, each fitting the cube -0.5..0.5 (the cylinder stands
// along y): positions with outward normals, as indexed triangles.
//
// One winding for every mesh: a triangle's corners run counter-clockwise when seen from outside
// (OpenGL's default front face, so back faces can be culled). In the engine's left-handed
// coordinates that makes Cross(b - a, c - a) of a triangle (a, b, c) point into the mesh.
//
// The round meshes come in levels of detail: `segments` around the axis (a sphere has half as
// many rings from pole to pole).

#include <array>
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

// The levels of detail of the round meshes, finest first.
inline constexpr std::array<int, 5> kRoundMeshSegments = {32, 24, 16, 12, 8};

// `segments` is used by the round meshes only (at least 3; a sphere at least 4).
MeshData BuildUnitMesh(UnitMesh mesh, int segments = kRoundMeshSegments[0]);

}  // namespace platform
