#pragma once
// A mesh asset: vertex positions and normals, and one list of triangle indices per sub-mesh,
// with the box around the vertices. Indices are checked when set, so every index a renderer
// meets names a vertex.

#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/Reflection.h"
#include "platform/math/Bounds.h"
#include "platform/math/Vector3.h"

namespace platform {

class Mesh final : public Object {
    VELM_OBJECT(Mesh, Object)

  public:
    static constexpr const char* LOG_TAG = "[Mesh] ";

    explicit Mesh(std::string name = "");

    const std::vector<Vector3>& vertices() const { return vertices_; }
    // New vertices drop sub-meshes whose indices no longer fit, and recompute the bounds.
    void vertices(std::vector<Vector3> value);
    const std::vector<Vector3>& normals() const { return normals_; }
    // One normal per vertex, or none (the renderer then shades the mesh flat-facing up).
    void normals(std::vector<Vector3> value);
    int vertexCount() const { return static_cast<int>(vertices_.size()); }

    int subMeshCount() const { return static_cast<int>(subMeshes_.size()); }
    void subMeshCount(int value);
    // The triangles of one sub-mesh; empty (with an error) for a sub-mesh that does not exist.
    const std::vector<int>& GetTriangles(int submesh) const;
    // Refused with an error when the count is not a multiple of three or an index names no vertex.
    bool SetTriangles(std::vector<int> triangles, int submesh);
    std::uint32_t GetIndexCount(int submesh) const;
    // Every sub-mesh's triangles, in order.
    std::vector<int> triangles() const;

    const Bounds& bounds() const { return bounds_; }
    void RecalculateBounds();

    // Changes with every change of vertices, normals or triangles (for copies on the GPU).
    std::uint64_t version() const { return version_; }

  private:
    std::vector<Vector3> vertices_;
    std::vector<Vector3> normals_;
    std::vector<std::vector<int>> subMeshes_;
    Bounds bounds_;
    std::uint64_t version_ = 0;
};

}  // namespace platform
