/*
 * Imports a model file with assimp and flattens its node tree into one mesh. LoadMeshFile reads
 * and checks the scene, then Gather walks the nodes depth first, appending to shared vertex and
 * normal lists and adding one triangle list per mesh reference. The lists move into the new mesh
 * only once the whole walk is done.
 */
#include "platform/mesh/MeshLoader.h"

#include <assimp/postprocess.h>
#include <assimp/scene.h>

#include <assimp/Importer.hpp>
#include <vector>

namespace platform {

namespace {

struct Gathered {
    std::vector<Vector3> vertices;
    std::vector<Vector3> normals;
    std::vector<std::vector<int>> subMeshes;
};

void Gather(const aiScene& scene, const aiNode& node, const aiMatrix4x4& parent, Gathered& out) {
    const aiMatrix4x4 placement = parent * node.mTransformation;
    // The 3x3 part drops the translation, which must not affect directions. For a scale of (2, 1,
    // 1) the inverse transpose scales normals by (0.5, 1, 1), keeping them perpendicular to the
    // stretched surface.
    aiMatrix3x3 turn(placement);
    turn.Inverse().Transpose();  // normals under non-uniform scale
    for (unsigned i = 0; i < node.mNumMeshes; ++i) {
        const aiMesh& mesh = *scene.mMeshes[node.mMeshes[i]];
        // Face indices count from the mesh's own first vertex: with 24 vertices already gathered,
        // index 3 becomes 27.
        const int base = static_cast<int>(out.vertices.size());
        for (unsigned v = 0; v < mesh.mNumVertices; ++v) {
            const aiVector3D p = placement * mesh.mVertices[v];
            out.vertices.emplace_back(-p.x, p.y, p.z);
            aiVector3D n = mesh.HasNormals() ? turn * mesh.mNormals[v] : aiVector3D(0, 1, 0);
            n.Normalize();
            out.normals.emplace_back(-n.x, n.y, n.z);
        }
        std::vector<int> triangles;
        for (unsigned f = 0; f < mesh.mNumFaces; ++f) {
            const aiFace& face = mesh.mFaces[f];
            if (face.mNumIndices != 3) continue;  // points and lines are not drawn
            // Mirroring x turns the winding over; swap two corners to keep it.
            triangles.push_back(base + static_cast<int>(face.mIndices[0]));
            triangles.push_back(base + static_cast<int>(face.mIndices[2]));
            triangles.push_back(base + static_cast<int>(face.mIndices[1]));
        }
        // Added even when no triangle was kept, so the sub-mesh numbers still follow the order of
        // the walk.
        out.subMeshes.push_back(std::move(triangles));
    }
    for (unsigned c = 0; c < node.mNumChildren; ++c)
        Gather(scene, *node.mChildren[c], placement, out);
}

}  // namespace

std::unique_ptr<Mesh> LoadMeshFile(const std::filesystem::path& file, std::string& error) {
    // The importer owns the scene and frees it on return, so Gather copies out what the mesh
    // needs.
    Assimp::Importer importer;
    const aiScene* scene =
        importer.ReadFile(file.string(), aiProcess_Triangulate | aiProcess_JoinIdenticalVertices |
                                             aiProcess_GenSmoothNormals | aiProcess_ValidateDataStructure);
    if (scene == nullptr || scene->mRootNode == nullptr || (scene->mFlags & AI_SCENE_FLAGS_INCOMPLETE) != 0) {
        error =
            file.string() + ": " + (importer.GetErrorString()[0] ? importer.GetErrorString() : "no meshes");
        return nullptr;
    }
    Gathered gathered;
    Gather(*scene, *scene->mRootNode, aiMatrix4x4(), gathered);
    if (gathered.subMeshes.empty()) {
        error = file.string() + ": no meshes";
        return nullptr;
    }
    auto mesh = std::make_unique<Mesh>(file.stem().string());
    mesh->vertices(std::move(gathered.vertices));
    mesh->normals(std::move(gathered.normals));
    mesh->subMeshCount(static_cast<int>(gathered.subMeshes.size()));
    for (std::size_t i = 0; i < gathered.subMeshes.size(); ++i)
        mesh->SetTriangles(std::move(gathered.subMeshes[i]), static_cast<int>(i));
    return mesh;
}

}  // namespace platform
