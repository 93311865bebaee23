#pragma once
// Meshes drawn for one frame only: each DrawMesh call is drawn by the renderer in the frame it
// was made in (for one camera or all of them) and then forgotten. Headless runs keep the calls
// of the current frame too, so they can be checked.

#include <cstdint>
#include <vector>

#include "platform/camera/Camera.h"
#include "platform/core/Ref.h"
#include "platform/math/Matrix4x4.h"
#include "platform/mesh/Material.h"
#include "platform/mesh/Mesh.h"

namespace platform {

struct QueuedMesh {
    Ref<Mesh> mesh;
    Matrix4x4 matrix;
    Material material;
    int layer = 0;
    Ref<Camera> camera;  // none: every camera
    bool forAllCameras = true;
    int submeshIndex = 0;
    std::int64_t frame = 0;
};

class Graphics {
  public:
    static void DrawMesh(const Mesh& mesh, const Matrix4x4& matrix, const Material& material, int layer,
                         const Camera* camera = nullptr, int submeshIndex = 0);
    // This frame's calls (older ones are dropped first).
    static const std::vector<QueuedMesh>& Queued();
    // This frame's calls that `camera` draws.
    static std::vector<QueuedMesh> QueuedFor(const Camera& camera);
    static void Reset();
};

}  // namespace platform
