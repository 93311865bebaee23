/*
 * Builds the frame's lists of shape parts to draw. Collect walks the enabled shape renderers,
 * drops those outside the view, picks one level of detail per remaining shape, and files its parts
 * under opaque or transparent by the colour's alpha. Opaque parts keep the order in which they
 * were found; transparent ones are sorted farthest first so that nearer ones blend over them. The
 * helpers read scale and handedness straight from each part's matrix.
 */
#include "platform/render/ShapeDrawList.h"

#include <algorithm>

#include "platform/camera/RenderSettings.h"
#include "platform/math/Mathf.h"
#include "platform/render/LevelOfDetail.h"
#include "platform/scene/Transform.h"
#include "platform/scene/World.h"

namespace platform {

namespace {

// The first three columns are the local axes after the transform, so a column's length is the
// placed size of a unit mesh along that axis.
Vector3 Column(const Matrix4x4& m, int index) {
    const Vector4 c = m.GetColumn(index);
    return {c.x, c.y, c.z};
}

// The radius of the round outline of a unit mesh placed by `model` (its cross-section for a
// cylinder, whose height does not round anything).
float RoundRadius(const ShapePart& part) {
    const float x = Column(part.model, 0).magnitude(), z = Column(part.model, 2).magnitude();
    float diameter = std::max(x, z);
    // For axis lengths 2, 3 and 1 a sphere takes the diameter 3 and radius 1.5, while a cylinder
    // ignores the 3 and gets radius 1.
    if (part.mesh == UnitMesh::Sphere) diameter = std::max(diameter, Column(part.model, 1).magnitude());
    return diameter * 0.5f;
}

// The triple product is the determinant of the 3x3 part. A scale of (-1, 1, 1) makes it negative;
// two negative axes cancel out and do not mirror.
bool Mirrors(const Matrix4x4& m) {
    return Vector3::Dot(Vector3::Cross(Column(m, 0), Column(m, 1)), Column(m, 2)) < 0.0f;
}

}  // namespace

void ShapeDrawList::Collect(const Camera& camera, const SceneDrawOptions& options) {
    // The lists are refilled from empty each frame; clearing a vector keeps its capacity, which
    // saves allocations.
    opaque.clear();
    transparent.clear();
    culled = 0;
    const FrustumPlanes planes = camera.frustumPlanes();
    const ScreenSizer sizer(camera);
    const float maxError = RenderSettings::lodMaxPixelError();
    const Vector3 eye = camera.transform().position();
    const Vector3 forward = camera.transform().forward();

    for (const ShapeRenderer* shape : World::Get().FindObjectsOfType<ShapeRenderer>()) {
        if (!shape->enabled()) continue;
        // This refreshes the shape's cached placement if it is out of date, so worldParts() below
        // can reuse it.
        const Bounds& bounds = shape->worldBounds();
        if (options.frustumCulling && !TestPlanesAABB(planes, bounds)) {
            ++culled;
            continue;
        }
        const std::vector<ShapePart>& parts = shape->worldParts();
        // One level for all parts of a shape, so that a capsule's ends meet its body.
        int level = 0;
        // The part that looks largest decides, so no round part gets a coarser mesh than its size
        // needs. With the option off, level 0, the finest, stands.
        if (options.levelOfDetail) {
            float radiusPixels = 0.0f;
            for (const ShapePart& part : parts)
                if (part.mesh != UnitMesh::Cube)
                    radiusPixels = std::max(
                        radiusPixels,
                        sizer.RadiusPixels(part.model.MultiplyPoint3x4(Vector3::zero), RoundRadius(part)));
            level = RoundMeshLevel(radiusPixels, maxError);
        }
        const bool seeThrough = shape->color.a < 1.0f;
        auto& target = seeThrough ? transparent : opaque;
        // Distance along the view direction, not straight-line distance, taken from the object's
        // position without the shape's `center`.
        const float depth = Vector3::Dot(shape->transform().position() - eye, forward);
        for (const ShapePart& part : parts) {
            ShapeDraw draw;
            draw.mesh = part.mesh;
            draw.level = part.mesh == UnitMesh::Cube ? 0 : level;
            draw.model = part.model;
            draw.color = shape->color;
            // Opaque shapes get a hard outline whatever their softEdge says.
            draw.softEdge = seeThrough ? Mathf::Clamp01(shape->softEdge) : 0.0f;
            draw.cullBackFaces = options.backFaceCulling && !shape->doubleSided;
            draw.mirrored = Mirrors(part.model);
            draw.depth = depth;
            target.push_back(draw);
        }
    }
    // Parts of one shape share a depth and keep their order.
    std::stable_sort(transparent.begin(), transparent.end(),
                     [](const ShapeDraw& a, const ShapeDraw& b) { return a.depth > b.depth; });
}

}  // namespace platform
