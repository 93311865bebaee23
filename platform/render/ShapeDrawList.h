#pragma once
// What the scene drawer draws of the shapes in one frame, decided without OpenGL: every enabled
// ShapeRenderer whose world box touches the camera's view (the others are left out), each part
// with the level of detail its size on the screen asks for and whether its back faces are culled.

#include <vector>

#include "platform/camera/Camera.h"
#include "platform/math/Color.h"
#include "platform/math/Matrix4x4.h"
#include "platform/render/ShapeRenderer.h"

namespace platform {

struct SceneDrawOptions {
    // Leave out shapes whose world box lies outside the view.
    bool frustumCulling = true;
    // Skip the inside faces of closed shapes (those not marked double-sided).
    bool backFaceCulling = true;
    // Draw round shapes with fewer segments when they appear small.
    bool levelOfDetail = true;
};

struct ShapeDraw {
    UnitMesh mesh = UnitMesh::Cube;
    // Index in kRoundMeshSegments (0, the finest, for the cube).
    int level = 0;
    Matrix4x4 model;
    Color color;
    // See ShapeRenderer::softEdge; 0 for a hard outline.
    float softEdge = 0.0f;
    bool cullBackFaces = true;
    // The model turns the mesh inside out (a negative scale): its front faces wind clockwise on
    // the screen.
    bool mirrored = false;
    // Of the shape's object in front of the camera; see-through shapes are drawn farthest first.
    float depth = 0.0f;
};

struct ShapeDrawList {
    std::vector<ShapeDraw> opaque;
    std::vector<ShapeDraw> transparent;
    // Renderers left out because they lie outside the view.
    int culled = 0;

    // Refills the list for this frame (LOD within RenderSettings::lodMaxPixelError()).
    void Collect(const Camera& camera, const SceneDrawOptions& options);
};

}  // namespace platform
