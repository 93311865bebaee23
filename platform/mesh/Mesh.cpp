/*
 * Stores mesh data and keeps its parts consistent as they are replaced. Triangles and normals are
 * checked against the current vertices, so vertices have to be set first. Bad input is logged and
 * refused with the old data kept, and accepted changes raise version_.
 */
#include "platform/mesh/Mesh.h"

#include "platform/core/Log.h"

namespace platform {

void Mesh::Reflect(TypeBuilder<Mesh>&) {}
VELM_DEFINE_TYPE(Mesh, "Velm.Mesh")

Mesh::Mesh(std::string name) : Object(std::move(name)), subMeshes_(1) {}

void Mesh::vertices(std::vector<Vector3> value) {
    ++version_;
    vertices_ = std::move(value);
    for (auto& sub : subMeshes_) {
        for (int index : sub) {
            // Only the upper limit needs a test, since SetTriangles refuses negative indices.
            // Going from 8 vertices to 4 empties each sub-mesh that uses index 4 or higher.
            if (index >= vertexCount()) {
                Log::Error(LOG_TAG, name() + ": triangles dropped, they name vertices that are gone");
                // Clearing invalidates the iterators of the loop over sub, so the break has to
                // follow at once.
                sub.clear();
                break;
            }
        }
    }
    // Normals survive only if the count still matches; otherwise they must be set again after the
    // vertices.
    if (!normals_.empty() && normals_.size() != vertices_.size()) normals_.clear();
    RecalculateBounds();
}

void Mesh::normals(std::vector<Vector3> value) {
    // An empty list is accepted and removes the normals.
    if (!value.empty() && value.size() != vertices_.size()) {
        Log::Error(LOG_TAG, name() + ": " + std::to_string(value.size()) + " normals for " +
                                std::to_string(vertices_.size()) + " vertices");
        return;
    }
    normals_ = std::move(value);
    ++version_;
}

void Mesh::subMeshCount(int value) {
    // Shrinking discards the last sub-meshes with their triangles, growing adds empty ones, and a
    // negative count acts as 0.
    subMeshes_.resize(static_cast<std::size_t>(value < 0 ? 0 : value));
    ++version_;
}

const std::vector<int>& Mesh::GetTriangles(int submesh) const {
    // Static, so the reference returned for a bad index outlives the call.
    static const std::vector<int> none;
    if (submesh < 0 || submesh >= subMeshCount()) {
        Log::Error(LOG_TAG, name() + ": no sub-mesh " + std::to_string(submesh));
        return none;
    }
    return subMeshes_[static_cast<std::size_t>(submesh)];
}

bool Mesh::SetTriangles(std::vector<int> triangles, int submesh) {
    const std::string where = std::string(LOG_TAG) + name() + ": ";
    if (submesh < 0 || submesh >= subMeshCount()) {
        Log::Error(where + "no sub-mesh " + std::to_string(submesh));
        return false;
    }
    if (triangles.size() % 3 != 0) {
        Log::Error(where + "the triangle index count must be a multiple of three");
        return false;
    }
    // The whole list is checked before anything is stored, so a refusal leaves the old triangles
    // and version_ untouched.
    for (int index : triangles) {
        if (index < 0 || index >= vertexCount()) {
            Log::Error(where + "triangle index " + std::to_string(index) + " names no vertex");
            return false;
        }
    }
    subMeshes_[static_cast<std::size_t>(submesh)] = std::move(triangles);
    ++version_;
    return true;
}

std::uint32_t Mesh::GetIndexCount(int submesh) const {
    return static_cast<std::uint32_t>(GetTriangles(submesh).size());
}

// Indices are joined without an offset, because the sub-meshes share one vertex list.
std::vector<int> Mesh::triangles() const {
    std::vector<int> all;
    for (const auto& sub : subMeshes_)
        all.insert(all.end(), sub.begin(), sub.end());
    return all;
}

void Mesh::RecalculateBounds() {
    if (vertices_.empty()) {
        bounds_ = Bounds();
        return;
    }
    // Starts at the first vertex so the origin is not pulled in: x values 5 and 9 span 5..9, not
    // 0..9.
    bounds_ = Bounds(vertices_[0], Vector3::zero);
    for (const Vector3& v : vertices_)
        bounds_.Encapsulate(v);
}

std::int64_t Mesh::runtimeMemorySize() const {
    // Counts elements in use, not reserved capacity, and leaves out the name's text and the inner
    // vectors' own headers.
    std::size_t bytes = sizeof(Mesh) + (vertices_.size() + normals_.size()) * sizeof(Vector3);
    for (const std::vector<int>& triangles : subMeshes_)
        bytes += triangles.size() * sizeof(int);
    return static_cast<std::int64_t>(bytes);
}

void Mesh::AddToCensus(AssetCensus& census) const {
    census.meshes.push_back({name(), vertexCount(), subMeshCount(), runtimeMemorySize()});
}

}  // namespace platform
