#include "platform/render/ShapeRenderer.h"

#include <algorithm>
#include <cmath>

#include "platform/scene/Transform.h"

namespace platform {

const char* ToString(ShapeType shape) {
    const auto index = static_cast<std::size_t>(shape);
    return index < std::size(EnumNames<ShapeType>::names) ? EnumNames<ShapeType>::names[index] : "?";
}

void ShapeRenderer::Reflect(TypeBuilder<ShapeRenderer>& type) {
    type.Field("shape", &ShapeRenderer::shape)
        .Field("color", &ShapeRenderer::color)
        .Field("size", &ShapeRenderer::size)
        .Field("center", &ShapeRenderer::center)
        .Field("doubleSided", &ShapeRenderer::doubleSided)
        .Field("softEdge", &ShapeRenderer::softEdge);
}

namespace {

// The axis-aligned box around a box transformed by m: the centre moves as a point, and each
// world extent sums the reach of the local extents along that world axis.
Bounds TransformedBox(const Matrix4x4& m, const Bounds& local) {
    const Vector3& e = local.extents;
    const Vector3 extents{std::fabs(m.m00) * e.x + std::fabs(m.m01) * e.y + std::fabs(m.m02) * e.z,
                          std::fabs(m.m10) * e.x + std::fabs(m.m11) * e.y + std::fabs(m.m12) * e.z,
                          std::fabs(m.m20) * e.x + std::fabs(m.m21) * e.y + std::fabs(m.m22) * e.z};
    Bounds world;
    world.center = m.MultiplyPoint3x4(local.center);
    world.extents = extents;
    return world;
}

// Exactly equal (Vector3's == is approximate, and would miss a tiny change).
bool Same(const Vector3& a, const Vector3& b) {
    return a.x == b.x && a.y == b.y && a.z == b.z;
}

}  // namespace

void ShapeRenderer::UpdateWorldPlacement() const {
    Placement& p = placement_;
    const std::uint64_t stamp = transform().hierarchyChangeStamp();
    if (p.valid && p.transformStamp == stamp && p.shape == shape && Same(p.size, size) &&
        Same(p.center, center))
        return;
    p.valid = true;
    p.transformStamp = stamp;
    p.shape = shape;
    p.size = size;
    p.center = center;
    p.parts = Parts();
    // Every part fits inside the shape's local box, so the box bounds them all.
    p.bounds = TransformedBox(transform().localToWorldMatrix(), Bounds(center, size));
}

const std::vector<ShapePart>& ShapeRenderer::worldParts() const {
    UpdateWorldPlacement();
    return placement_.parts;
}

const Bounds& ShapeRenderer::worldBounds() const {
    UpdateWorldPlacement();
    return placement_.bounds;
}

std::vector<ShapePart> ShapeRenderer::Parts() const {
    const Matrix4x4 placement = transform().localToWorldMatrix() * Matrix4x4::Translate(center);
    switch (shape) {
        case ShapeType::Box:
            return {{UnitMesh::Cube, placement * Matrix4x4::Scale(size)}};
        case ShapeType::Sphere:
            return {{UnitMesh::Sphere, placement * Matrix4x4::Scale(size)}};
        case ShapeType::Cylinder:
            return {{UnitMesh::Cylinder, placement * Matrix4x4::Scale(size)}};
        case ShapeType::Capsule: {
            // Hemispherical ends as wide as the body; a capsule shorter than its width is a sphere.
            const float capHeight = std::min(std::max(size.x, size.z), size.y);
            const float bodyHeight = size.y - capHeight;
            const float capCentre = bodyHeight * 0.5f;
            const Vector3 capSize{size.x, capHeight, size.z};
            std::vector<ShapePart> parts;
            if (bodyHeight > 0.0f)
                parts.push_back(
                    {UnitMesh::Cylinder, placement * Matrix4x4::Scale({size.x, bodyHeight, size.z})});
            parts.push_back({UnitMesh::Sphere,
                             placement * Matrix4x4::TRS({0, capCentre, 0}, Quaternion::identity, capSize)});
            parts.push_back({UnitMesh::Sphere,
                             placement * Matrix4x4::TRS({0, -capCentre, 0}, Quaternion::identity, capSize)});
            return parts;
        }
    }
    return {};
}

VELM_DEFINE_TYPE(ShapeRenderer, "Velm.ShapeRenderer")

}  // namespace platform
