/*
 * Keeps a shadow disc placed, scaled and faded from the height of one point of its object. OnAwake
 * records the disc's own scale and the alpha of each of its shapes, and later placements multiply
 * these originals, so repeated changes do not add up. Place does the work, both on waking and on
 * each late update, and returns early while the hierarchy stamps show no movement.
 */
#include "game/BlobShadow.h"

#include "platform/math/Mathf.h"
#include "platform/math/Quaternion.h"
#include "platform/scene/Transform.h"

void BlobShadow::Reflect(platform::TypeBuilder<BlobShadow>& type) {
    type.Field("_shadow", &BlobShadow::_shadow)
        .Field("_center", &BlobShadow::_center)
        .Field("_groundHeight", &BlobShadow::_groundHeight)
        .Field("_lift", &BlobShadow::_lift)
        .Field("_fadeHeight", &BlobShadow::_fadeHeight)
        .Field("_smallestScale", &BlobShadow::_smallestScale);
}

VELM_DEFINE_TYPE(BlobShadow, "BlobShadow")

namespace {

// Falls evenly from 1 on the ground to 0 at the fade height: with a fade height of 3, a height of
// 1.5 gives 0.5, and 4 gives a negative value that is clamped to 0.
float Share(float height, float fadeHeight) {
    if (fadeHeight <= 0.0f) return 1.0f;
    return platform::Mathf::Clamp01(1.0f - height / fadeHeight);
}

}  // namespace

float BlobShadow::ScaleAt(float height) const {
    // With a smallest scale of 0.5, half the fade height gives 0.75.
    return platform::Mathf::Lerp(_smallestScale, 1.0f, Share(height, _fadeHeight));
}

float BlobShadow::DarknessAt(float height) const {
    return Share(height, _fadeHeight);
}

void BlobShadow::OnAwake() {
    platform::SceneObject* shadow = _shadow.get();
    if (shadow == nullptr) return;
    // Must be read before the first Place(), which overwrites the disc's scale.
    groundScale_ = shadow->transform().localScale();
    for (platform::ShapeRenderer* ring : shadow->GetComponentsInChildren<platform::ShapeRenderer>(true)) {
        // Both lists grow in step, so one index finds a shape and its original alpha.
        rings_.emplace_back(ring);
        ringAlphas_.push_back(ring->color.a);
    }
    Place();
}

void BlobShadow::OnLateUpdate() {
    Place();
}

void BlobShadow::Place() {
    platform::SceneObject* shadow = _shadow.get();
    if (shadow == nullptr) return;
    platform::Transform& disc = shadow->transform();
    const std::uint64_t objectStamp = transform().hierarchyChangeStamp();
    // A changed setting such as _lift moves no stamp, so it shows only after the next movement.
    if (placed_ && objectStamp == objectStamp_ && disc.hierarchyChangeStamp() == discStamp_) return;
    const platform::Vector3 point = transform().TransformPoint(_center);
    // Below the ground (sinking into it) counts as on it.
    const float height = point.y > _groundHeight ? point.y - _groundHeight : 0.0f;
    // Resting objects leave their disc's placement, and so its cached world shape, alone.
    const platform::Vector3 place(point.x, _groundHeight + _lift, point.z);
    if (disc.position() != place) disc.position(place);
    // This sets the world rotation, so a tilt inherited from a parent is undone.
    if (disc.rotation() != platform::Quaternion::identity) disc.rotation(platform::Quaternion::identity);
    const platform::Vector3 scale = groundScale_ * ScaleAt(height);
    if (disc.localScale() != scale) disc.localScale(scale);
    placed_ = true;
    objectStamp_ = objectStamp;
    // Read after the writes above, so that placing the disc does not count as a movement next
    // time.
    discStamp_ = disc.hierarchyChangeStamp();
    const float darkness = DarknessAt(height);
    // The initial -1 lies outside the range 0 to 1, so the first placement writes the alphas.
    if (darkness == shownDarkness_) return;
    shownDarkness_ = darkness;
    for (std::size_t i = 0; i < rings_.size(); ++i)
        if (platform::ShapeRenderer* ring = rings_[i].get()) ring->color.a = ringAlphas_[i] * darkness;
}
