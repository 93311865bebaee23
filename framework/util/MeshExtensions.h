#pragma once
// Drawing an object's meshes for one frame under another matrix, and the box around its
// meshes in its own space.

#include "platform/camera/Camera.h"
#include "platform/math/Bounds.h"
#include "platform/math/Matrix4x4.h"
#include "platform/math/Quaternion.h"
#include "platform/math/Vector3.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/Transform.h"

namespace Extensions {

// Draws every mesh renderer of `targ` and its descendants (the last found first, each sub-mesh
// from the last) for this frame at `matrix` × (the renderer's placement relative to `targ`), on
// `layer` (the renderer's own for -1), for `camera` (every camera when null). A null object
// raises VelmEngine::NullReferenceError.
void Draw(const platform::SceneObject* targ, const platform::Matrix4x4& matrix,
          const platform::Camera* camera = nullptr, int layer = -1);
void Draw(const platform::SceneObject* targ, const platform::Transform& placement,
          const platform::Camera* camera = nullptr, int layer = -1);
void Draw(const platform::SceneObject* targ, const platform::Vector3& position,
          const platform::Quaternion& rotation, const platform::Vector3& scale,
          const platform::Camera* camera = nullptr, int layer = -1);

// The box, in `targ`'s local space, around its origin and the meshes of its filters and its
// descendants' filters.
platform::Bounds GetLocalMeshBounds(const platform::SceneObject& targ);

}  // namespace Extensions
