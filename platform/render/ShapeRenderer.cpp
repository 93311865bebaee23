#include "platform/render/ShapeRenderer.h"

#include <algorithm>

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
        .Field("center", &ShapeRenderer::center);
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
