#include "platform/render/UnitMeshes.h"

#include <cmath>

#include "platform/math/Mathf.h"

namespace platform {

namespace {

constexpr int kSegments = 32;  // around a sphere or cylinder
constexpr int kRings = 16;     // from pole to pole of a sphere

std::uint32_t Index(std::size_t value) {
    return static_cast<std::uint32_t>(value);
}

void AddQuad(MeshData& mesh, const Vector3& normal, const Vector3& a, const Vector3& b, const Vector3& c,
             const Vector3& d) {
    const std::uint32_t first = Index(mesh.vertices.size());
    for (const Vector3& p : {a, b, c, d})
        mesh.vertices.push_back({p, normal});
    for (std::uint32_t i : {0u, 1u, 2u, 0u, 2u, 3u})
        mesh.indices.push_back(first + i);
}

MeshData Cube() {
    MeshData mesh;
    const float h = 0.5f;
    // One face per axis direction, corners in turn around the face.
    for (int axis = 0; axis < 3; ++axis) {
        for (float side : {-1.0f, 1.0f}) {
            Vector3 normal;
            normal[axis] = side;
            Vector3 u, v;
            u[(axis + 1) % 3] = h;
            v[(axis + 2) % 3] = h;
            const Vector3 c = normal * h;
            AddQuad(mesh, normal, c - u - v, c + u - v, c + u + v, c - u + v);
        }
    }
    return mesh;
}

MeshData Sphere() {
    MeshData mesh;
    for (int ring = 0; ring <= kRings; ++ring) {
        const float polar = Mathf::PI * static_cast<float>(ring) / kRings;
        for (int seg = 0; seg <= kSegments; ++seg) {
            const float azimuth = 2.0f * Mathf::PI * static_cast<float>(seg) / kSegments;
            const Vector3 n{std::sin(polar) * std::cos(azimuth), std::cos(polar),
                            std::sin(polar) * std::sin(azimuth)};
            mesh.vertices.push_back({n * 0.5f, n});
        }
    }
    const std::uint32_t stride = kSegments + 1;
    for (std::uint32_t ring = 0; ring < kRings; ++ring) {
        for (std::uint32_t seg = 0; seg < kSegments; ++seg) {
            const std::uint32_t a = ring * stride + seg, b = a + stride;
            for (std::uint32_t i : {a, b, a + 1, a + 1, b, b + 1})
                mesh.indices.push_back(i);
        }
    }
    return mesh;
}

MeshData Cylinder() {
    MeshData mesh;
    // The side, with normals pointing straight out.
    for (int seg = 0; seg <= kSegments; ++seg) {
        const float azimuth = 2.0f * Mathf::PI * static_cast<float>(seg) / kSegments;
        const Vector3 n{std::cos(azimuth), 0.0f, std::sin(azimuth)};
        mesh.vertices.push_back({{n.x * 0.5f, -0.5f, n.z * 0.5f}, n});
        mesh.vertices.push_back({{n.x * 0.5f, 0.5f, n.z * 0.5f}, n});
    }
    for (std::uint32_t seg = 0; seg < kSegments; ++seg) {
        const std::uint32_t a = seg * 2;
        for (std::uint32_t i : {a, a + 1, a + 2, a + 2, a + 1, a + 3})
            mesh.indices.push_back(i);
    }
    // The two caps, as fans around their centres.
    for (float y : {-0.5f, 0.5f}) {
        const Vector3 normal{0.0f, y * 2.0f, 0.0f};
        const std::uint32_t centre = Index(mesh.vertices.size());
        mesh.vertices.push_back({{0.0f, y, 0.0f}, normal});
        for (int seg = 0; seg <= kSegments; ++seg) {
            const float azimuth = 2.0f * Mathf::PI * static_cast<float>(seg) / kSegments;
            mesh.vertices.push_back({{std::cos(azimuth) * 0.5f, y, std::sin(azimuth) * 0.5f}, normal});
        }
        for (std::uint32_t seg = 0; seg < kSegments; ++seg)
            for (std::uint32_t i : {centre, centre + 1 + seg, centre + 2 + seg})
                mesh.indices.push_back(i);
    }
    return mesh;
}

}  // namespace

MeshData BuildUnitMesh(UnitMesh mesh) {
    switch (mesh) {
        case UnitMesh::Cube:
            return Cube();
        case UnitMesh::Sphere:
            return Sphere();
        case UnitMesh::Cylinder:
            return Cylinder();
    }
    return {};
}

}  // namespace platform
