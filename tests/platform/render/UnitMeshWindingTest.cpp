// Every unit mesh at every level of detail is a closed surface wound one way: counter-clockwise
// seen from outside, which in the engine's left-handed coordinates makes Cross(b - a, c - a) of a
// triangle point into the mesh. Back-face culling then removes exactly the far side.

#include <cmath>
#include <map>
#include <tuple>

#include <gtest/gtest.h>

#include "platform/render/UnitMeshes.h"

namespace velm::test {
namespace {

using platform::MeshData;
using platform::UnitMesh;
using platform::Vector3;

// A position on a 1e-4 grid, so that seam and pole copies of a vertex meet.
using Key = std::tuple<long, long, long>;
Key At(const Vector3& p) {
    return {std::lround(p.x * 1e4f), std::lround(p.y * 1e4f), std::lround(p.z * 1e4f)};
}

struct Mesh {
    UnitMesh mesh;
    int segments;
};

std::vector<Mesh> EveryMesh() {
    std::vector<Mesh> meshes{{UnitMesh::Cube, 0}};
    for (int segments : platform::kRoundMeshSegments) {
        meshes.push_back({UnitMesh::Sphere, segments});
        meshes.push_back({UnitMesh::Cylinder, segments});
    }
    return meshes;
}

std::string Name(const Mesh& m) {
    return std::string(m.mesh == UnitMesh::Cube     ? "cube"
                       : m.mesh == UnitMesh::Sphere ? "sphere"
                                                    : "cylinder") +
           " " + std::to_string(m.segments);
}

TEST(UnitMeshWindingTest, SeenFromOutsideEveryTriangleTurnsCounterClockwise) {
    for (const Mesh& m : EveryMesh()) {
        const MeshData data = platform::BuildUnitMesh(m.mesh, m.segments);
        ASSERT_EQ(data.indices.size() % 3, 0u) << Name(m);
        for (std::size_t t = 0; t < data.indices.size(); t += 3) {
            const auto& a = data.vertices[data.indices[t]];
            const auto& b = data.vertices[data.indices[t + 1]];
            const auto& c = data.vertices[data.indices[t + 2]];
            const Vector3 inward = Vector3::Cross(b.position - a.position, c.position - a.position);
            ASSERT_GT(inward.magnitude(), 1e-7f) << Name(m) << ": triangle " << t / 3 << " has no area";
            // The meshes are convex around the origin: the outside lies away from the centre, and
            // the vertex normals say the same.
            const Vector3 centroid = (a.position + b.position + c.position) / 3.0f;
            EXPECT_LT(Vector3::Dot(inward, centroid), 0.0f) << Name(m) << ": triangle " << t / 3;
            for (const auto* v : {&a, &b, &c})
                EXPECT_LT(Vector3::Dot(inward, v->normal), 0.0f) << Name(m) << ": triangle " << t / 3;
        }
    }
}

TEST(UnitMeshWindingTest, EveryMeshIsClosedSoCullingNeverOpensAHole) {
    // On a closed surface wound one way, each edge is used once in each direction.
    for (const Mesh& m : EveryMesh()) {
        const MeshData data = platform::BuildUnitMesh(m.mesh, m.segments);
        std::map<std::pair<Key, Key>, int> directed;
        for (std::size_t t = 0; t < data.indices.size(); t += 3)
            for (int corner = 0; corner < 3; ++corner) {
                const Key from = At(data.vertices[data.indices[t + corner]].position);
                const Key to = At(data.vertices[data.indices[t + (corner + 1) % 3]].position);
                ++directed[{from, to}];
            }
        for (const auto& [edge, count] : directed) {
            EXPECT_EQ(count, 1) << Name(m) << ": an edge is used twice the same way";
            const auto reverse = directed.find({edge.second, edge.first});
            EXPECT_TRUE(reverse != directed.end()) << Name(m) << ": an open edge";
        }
    }
}

TEST(UnitMeshWindingTest, CoarserLevelsHaveFewerTriangles) {
    for (UnitMesh mesh : {UnitMesh::Sphere, UnitMesh::Cylinder}) {
        std::size_t previous = SIZE_MAX;
        for (int segments : platform::kRoundMeshSegments) {
            const std::size_t triangles = platform::BuildUnitMesh(mesh, segments).indices.size() / 3;
            EXPECT_LT(triangles, previous) << Name({mesh, segments});
            previous = triangles;
        }
    }
    // 32 segments and 16 rings, without the empty triangles at the poles: 2 * 32 * 15.
    EXPECT_EQ(platform::BuildUnitMesh(UnitMesh::Sphere, 32).indices.size() / 3, 960u);
}

}  // namespace
}  // namespace velm::test
