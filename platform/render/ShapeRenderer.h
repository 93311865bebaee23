#pragma once
// A simple coloured solid drawn at its object's placement: a box, sphere, cylinder or capsule.
// A plain component: headless runs keep it as data, and only the window's renderer reads it.
//
// Its shapes are closed, so only their outside faces are drawn; `doubleSided` draws the inside too.
//
// `softEdge` fades a see-through shape out towards its round outline: over that share of the
// radius, measured across the shape's local x and z (its top and bottom faces: a flat cylinder
// becomes a soft disc, as blob shadows and glows want), down to nothing at the outline.
//
// `size` is the extent of the shape's bounding box in the object's local units (before the
// transform's scale), centred on `center`: a box of that size; a sphere, or a cylinder or
// capsule standing along local y, whose diameters along x and z and whose height are the size.

#include <cstdint>
#include <vector>

#include "platform/core/FieldTraits.h"
#include "platform/math/Bounds.h"
#include "platform/math/Color.h"
#include "platform/math/Matrix4x4.h"
#include "platform/math/Vector3.h"
#include "platform/scene/Component.h"

namespace platform {

enum class ShapeType { Box, Sphere, Cylinder, Capsule };

template <>
struct EnumNames<ShapeType> {
    static constexpr const char* names[] = {"Box", "Sphere", "Cylinder", "Capsule"};
};

const char* ToString(ShapeType shape);

// One solid of a shape's drawing: a unit mesh (a cube, sphere or cylinder of size 1 centred on
// the origin) placed by `model`.
enum class UnitMesh { Cube, Sphere, Cylinder };

struct ShapePart {
    UnitMesh mesh;
    Matrix4x4 model;
};

class ShapeRenderer final : public Component {
    VELM_OBJECT(ShapeRenderer, Component)

  public:
    ShapeType shape = ShapeType::Box;
    Color color = Color::white;
    Vector3 size = Vector3::one;
    Vector3 center = Vector3::zero;
    bool doubleSided = false;
    float softEdge = 0.0f;

    // The unit meshes that draw this shape in world space (a capsule is a cylinder between two
    // spheres).
    std::vector<ShapePart> Parts() const;

    // The same parts and the world box around them, kept from the last call while neither the
    // transform (nor an ancestor's) nor the shape's fields changed: still objects cost the
    // renderer no matrix work.
    const std::vector<ShapePart>& worldParts() const;
    const Bounds& worldBounds() const;

  private:
    void UpdateWorldPlacement() const;

    struct Placement {
        bool valid = false;
        std::uint64_t transformStamp = 0;
        ShapeType shape = ShapeType::Box;
        Vector3 size, center;
        std::vector<ShapePart> parts;
        Bounds bounds;
    };
    mutable Placement placement_;
};

}  // namespace platform
