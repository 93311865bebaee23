/*
 * Enabled virtual cameras share one list, kept in the order they were enabled, from which the live
 * one is chosen. On each late update a camera moves and turns its own transform and advances its
 * noise; only the live one then goes on to place the real camera. The shake is added to local
 * copies of the pose, so it does not build up from frame to frame.
 */
#include "platform/camera/VirtualCamera.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/core/StaticReset.h"
#include "platform/math/Quaternion.h"
#include "platform/scene/Time.h"
#include "platform/scene/Transform.h"

namespace platform {

namespace {

std::vector<Ref<VirtualCamera>>& Enabled() {
    static std::vector<Ref<VirtualCamera>> cameras;
    return cameras;
}
[[maybe_unused]] const bool resetRegistered = StaticReset::Register([] { Enabled().clear(); });

}  // namespace

void VirtualCamera::Reflect(TypeBuilder<VirtualCamera>& type) {
    type.Field("follow", &VirtualCamera::follow)
        .Field("followOffset", &VirtualCamera::followOffset)
        .Field("followDamping", &VirtualCamera::followDamping)
        .Field("lookAt", &VirtualCamera::lookAt)
        .Field("priority", &VirtualCamera::priority)
        .Field("camera", &VirtualCamera::camera);
}

VirtualCamera* VirtualCamera::live() {
    VirtualCamera* best = nullptr;
    for (const Ref<VirtualCamera>& ref : Enabled()) {
        VirtualCamera* candidate = ref.get();
        // Using >= lets a later entry win a tie: with priorities 10, 20, 20 in list order, the
        // third is chosen.
        if (candidate != nullptr && (best == nullptr || candidate->priority >= best->priority))
            best = candidate;
    }
    return best;
}

PerlinNoiseChannel* VirtualCamera::GetNoise() const {
    return GetComponentInChildren<PerlinNoiseChannel>(true);
}

void VirtualCamera::OnEnable() {
    auto& cameras = Enabled();
    // Taking out its own entry before appending prevents duplicates and moves a re-enabled camera
    // to the end, which the tie rule in live() depends on. Empty references are swept out in the
    // same pass.
    std::erase_if(cameras,
                  [this](const Ref<VirtualCamera>& ref) { return ref == Ref<VirtualCamera>(this) || !ref; });
    cameras.emplace_back(this);
}

void VirtualCamera::OnDisable() {
    std::erase_if(Enabled(),
                  [this](const Ref<VirtualCamera>& ref) { return ref == Ref<VirtualCamera>(this) || !ref; });
}

void VirtualCamera::OnLateUpdate() {
    UpdateCamera(Time::deltaTime());
}

void VirtualCamera::UpdateCamera(float deltaTime) {
    Transform& own = transform();
    if (Transform* focus = follow.get()) {
        const Vector3 target = focus->position() + followOffset;
        if (followDamping <= 0.0f) {
            own.position(target);
        } else {
            // The same approach at any frame rate: half the remaining way per half-life.
            const float k = 1.0f - std::exp2(-std::max(deltaTime, 0.0f) / followDamping);
            // With a damping of 0.5 s, one step of 0.5 s gives k = 0.5. Two steps of 0.25 s give k
            // of about 0.293 each, leaving 0.707 * 0.707 = 0.5 of the way, the same result. A
            // negative deltaTime counts as 0 and moves nothing.
            own.position(Vector3::LerpUnclamped(own.position(), target, k));
        }
    }
    if (Transform* aim = lookAt.get()) {
        const Vector3 direction = aim->position() - own.position();
        // Aims from the position just set above, so following has to come first. When both points
        // coincide there is no direction to look in, and the old rotation stays.
        if (direction.sqrMagnitude() > 0.0f) own.rotation(Quaternion::LookRotation(direction));
    }

    PerlinNoiseChannel* noise = GetNoise();
    // Comes before the live test, so the noise also advances while another camera is driving.
    if (noise != nullptr) noise->Advance(deltaTime);
    if (!isLive()) return;

    Camera* driven = camera ? camera.get() : Camera::main();
    if (driven == nullptr) return;
    Vector3 position = own.position();
    Quaternion rotation = own.rotation();
    if (noise != nullptr && noise->isActiveAndEnabled()) {
        // Turns the offset into the camera's own axes with the unshaken rotation, so this must
        // come before the next line changes it.
        position += rotation * noise->positionOffset();
        rotation = rotation * noise->rotationOffsetQuaternion();
    }
    driven->transform().SetPositionAndRotation(position, rotation);
}

VELM_DEFINE_TYPE(VirtualCamera, "Velm.VirtualCamera")

}  // namespace platform
