#pragma once
// Draws the frame's debug lines and immediate batches over the scene, through the camera that
// drew it, in flat colours with alpha blending (depth-tested, without writing depth). Needs a
// current OpenGL 3.3 context for its whole life.

#include <memory>
#include <string>
#include <vector>

#include "platform/camera/Camera.h"
#include "platform/math/Vector3.h"
#include "platform/render/Gl.h"
#include "platform/render/ShaderProgram.h"

namespace platform {

class DebugGeometryDrawer {
  public:
    DebugGeometryDrawer();
    ~DebugGeometryDrawer();
    DebugGeometryDrawer(const DebugGeometryDrawer&) = delete;
    DebugGeometryDrawer& operator=(const DebugGeometryDrawer&) = delete;

    bool ok() const { return flat_->ok(); }
    const std::string& error() const { return flat_->error(); }

    void Draw(const Camera& camera);

  private:
    void DrawVertices(GLenum mode, const std::vector<Vector3>& vertices);

    std::unique_ptr<ShaderProgram> flat_;
    std::unique_ptr<CensusEntry> material_;
    GLuint vao_ = 0, vbo_ = 0;
    std::vector<Vector3> scratch_;
};

}  // namespace platform
