#include "platform/render/UnitMeshes.h"

#include <algorithm>
#include <cmath>

#include "platform/math/Mathf.h"

namespace platform {

namespace {

std::uint32_t Index(std::size_t value) {
    return static_cast<std::uint32_t>(value);
}

void AddTriangle(MeshData& mesh, std::uint32_t a, std::uint32_t b, std::uint32_t c) {
    mesh.indices.insert(mesh.indices.end(), {a, b, c});
}

// Corners a, b, c, d in turn counter-clockwise seen from outside.
void AddQuad(MeshData& mesh, const Vector3& normal, const Vector3& a, const Vector3& b, const Vector3& c,
             const Vector3& d) {
    const std::uint32_t first = Index(mesh.vertices.size());
    for (const Vector3& p : {a, b, c, d})
        mesh.vertices.push_back({p, normal});
    AddTriangle(mesh, first, first + 1, first + 2);
    AddTriangle(mesh, first, first + 2, first + 3);
}

float Azimuth(int seg, int segments) {
    return 2.0f * Mathf::PI * static_cast<float>(seg) / static_cast<float>(segments);
}

MeshData Cube() {
    MeshData mesh;
    const float h = 0.5f;
    for (int axis = 0; axis < 3; ++axis) {
        for (float side : {-1.0f, 1.0f}) {
            Vector3 normal;
            normal[axis] = side;
            Vector3 u, v;
            u[(axis + 1) % 3] = h;
            v[(axis + 2) % 3] = h;
            const Vector3 c = normal * h;
            // Seen from outside, u then v turn counter-clockwise on the faces of the negative sides
            // and clockwise on those of the positive sides.
            if (side < 0.0f)
                AddQuad(mesh, normal, c - u - v, c + u - v, c + u + v, c - u + v);
            else
                AddQuad(mesh, normal, c - u - v, c - u + v, c + u + v, c + u - v);
        }
    }
    return mesh;
}

// Azimuth runs from +x towards +z, rings from the north pole (+y) down.
MeshData Sphere(int segments) {
    const int rings = std::max(2, segments / 2);
    MeshData mesh;
    for (int ring = 0; ring <= rings; ++ring) {
        const float polar = Mathf::PI * static_cast<float>(ring) / static_cast<float>(rings);
        for (int seg = 0; seg <= segments; ++seg) {
            const float azimuth = Azimuth(seg, segments);
            const Vector3 n{std::sin(polar) * std::cos(azimuth), std::cos(polar),
                            std::sin(polar) * std::sin(azimuth)};
            mesh.vertices.push_back({n * 0.5f, n});
        }
    }
    const auto stride = static_cast<std::uint32_t>(segments + 1);
    const auto lastRing = static_cast<std::uint32_t>(rings - 1);
    for (std::uint32_t ring = 0; ring <= lastRing; ++ring) {
        for (std::uint32_t seg = 0; seg < static_cast<std::uint32_t>(segments); ++seg) {
            // a, a + 1 on this ring, b, b + 1 on the next one down; the poles get one triangle.
            const std::uint32_t a = ring * stride + seg, b = a + stride;
            if (ring != 0) AddTriangle(mesh, a, b, a + 1);
            if (ring != lastRing) AddTriangle(mesh, a + 1, b, b + 1);
        }
    }
    return mesh;
}

MeshData Cylinder(int segments) {
    MeshData mesh;
    // The side, with normals pointing straight out: bottom and top vertex in turn.
    for (int seg = 0; seg <= segments; ++seg) {
        const float azimuth = Azimuth(seg, segments);
        const Vector3 n{std::cos(azimuth), 0.0f, std::sin(azimuth)};
        mesh.vertices.push_back({{n.x * 0.5f, -0.5f, n.z * 0.5f}, n});
        mesh.vertices.push_back({{n.x * 0.5f, 0.5f, n.z * 0.5f}, n});
    }
    for (std::uint32_t seg = 0; seg < static_cast<std::uint32_t>(segments); ++seg) {
        const std::uint32_t bottom = seg * 2, top = bottom + 1, nextBottom = bottom + 2, nextTop = bottom + 3;
        AddTriangle(mesh, bottom, nextBottom, top);
        AddTriangle(mesh, nextBottom, nextTop, top);
    }
    // The two caps, as fans around their centres.
    for (float y : {-0.5f, 0.5f}) {
        const Vector3 normal{0.0f, y * 2.0f, 0.0f};
        const std::uint32_t centre = Index(mesh.vertices.size());
        mesh.vertices.push_back({{0.0f, y, 0.0f}, normal});
        for (int seg = 0; seg <= segments; ++seg) {
            const float azimuth = Azimuth(seg, segments);
            mesh.vertices.push_back({{std::cos(azimuth) * 0.5f, y, std::sin(azimuth) * 0.5f}, normal});
        }
        for (std::uint32_t seg = 0; seg < static_cast<std::uint32_t>(segments); ++seg) {
            // Seen from above, the azimuth turns counter-clockwise; from below, clockwise.
            if (y > 0.0f)
                AddTriangle(mesh, centre, centre + 1 + seg, centre + 2 + seg);
            else
                AddTriangle(mesh, centre, centre + 2 + seg, centre + 1 + seg);
        }
    }
    return mesh;
}

}  // namespace

MeshData BuildUnitMesh(UnitMesh mesh, int segments) {
    switch (mesh) {
        case UnitMesh::Cube:
            return Cube();
        case UnitMesh::Sphere:
            return Sphere(std::max(segments, 4));
        case UnitMesh::Cylinder:
            return Cylinder(std::max(segments, 3));
    }
    return {};
}

}  // namespace platform
