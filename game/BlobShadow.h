#pragma once
// A soft dark disc on the ground under its object. The disc is an object of see-through flat
// shapes (a soft-edged ShapeRenderer cylinder, or rings drawn over one another). Each frame it
// lies flat on the ground straight below a point of the object, whatever the object's tilt; as
// that point rises the disc shrinks and fades, gone at `_fadeHeight` above the ground.
//
// The ground is the flat plane y = `_groundHeight`: the game's floor is flat, so no ray is cast.

#include <cstdint>
#include <vector>

#include "platform/core/Ref.h"
#include "platform/core/Reflection.h"
#include "platform/math/Vector3.h"
#include "platform/render/ShapeRenderer.h"
#include "platform/scene/Component.h"
#include "platform/scene/SceneObject.h"

class BlobShadow : public platform::Component {
    VELM_OBJECT(BlobShadow, platform::Component)

  public:
    // The disc: its own ShapeRenderers and its children's fade together.
    platform::Ref<platform::SceneObject> _shadow;
    // The point of this object (in its local space) the shadow falls from.
    platform::Vector3 _center = platform::Vector3::zero;
    float _groundHeight = 0.0f;
    // How far above the ground the disc lies, clear of the ground's own faces.
    float _lift = 0.02f;
    // Height of the point above the ground where the shadow is gone; zero or less never fades.
    float _fadeHeight = 3.0f;
    // The disc's size at the fade height, as a share of its size on the ground.
    float _smallestScale = 0.5f;

    void OnAwake() override;
    void OnLateUpdate() override;

    // The disc's share of its ground size and of its darkness at `height` above the ground.
    float ScaleAt(float height) const;
    float DarknessAt(float height) const;

  private:
    void Place();

    std::vector<platform::Ref<platform::ShapeRenderer>> rings_;
    std::vector<float> ringAlphas_;
    platform::Vector3 groundScale_ = platform::Vector3::one;
    float shownDarkness_ = -1.0f;
    // The object's and the disc's hierarchy stamps at the last placement: while neither moved,
    // the disc stands where it is (most rocks and chunks rest for most frames).
    bool placed_ = false;
    std::uint64_t objectStamp_ = 0;
    std::uint64_t discStamp_ = 0;
};
