#pragma once
// Position, rotation and scale of a scene object, relative to its parent; the engine-style
// access to the hierarchy.

#include <cstdint>
#include <span>
#include <string>

#include "platform/math/Matrix4x4.h"
#include "platform/math/Quaternion.h"
#include "platform/math/Vector3.h"
#include "platform/scene/Component.h"

namespace platform {

enum class Space { World, Self };

class Transform final : public Component {
    VELM_OBJECT(Transform, Component)

  public:
    // World space
    Vector3 position() const;
    void position(const Vector3& value);
    Quaternion rotation() const;
    void rotation(const Quaternion& value);
    Vector3 eulerAngles() const { return rotation().eulerAngles(); }
    void eulerAngles(const Vector3& degrees) { rotation(Quaternion::Euler(degrees)); }
    Vector3 lossyScale() const;

    // Relative to the parent
    const Vector3& localPosition() const { return localPosition_; }
    void localPosition(const Vector3& value) {
        localPosition_ = value;
        MarkChanged();
    }
    const Quaternion& localRotation() const { return localRotation_; }
    void localRotation(const Quaternion& value) {
        localRotation_ = value;
        MarkChanged();
    }
    Vector3 localEulerAngles() const { return localRotation_.eulerAngles(); }
    void localEulerAngles(const Vector3& degrees) { localRotation(Quaternion::Euler(degrees)); }
    const Vector3& localScale() const { return localScale_; }
    void localScale(const Vector3& value) {
        localScale_ = value;
        MarkChanged();
    }
    void SetLocalPositionAndRotation(const Vector3& p, const Quaternion& r) {
        localPosition_ = p;
        localRotation_ = r;
        MarkChanged();
    }
    void SetPositionAndRotation(const Vector3& p, const Quaternion& r);

    Vector3 forward() const;
    void forward(const Vector3& value);
    Vector3 right() const;
    void right(const Vector3& value);
    Vector3 up() const;
    void up(const Vector3& value);

    Matrix4x4 localToWorldMatrix() const;
    Matrix4x4 worldToLocalMatrix() const;

    Vector3 TransformPoint(const Vector3& point) const;
    // TransformPoint on each point, the points climbing the parent chain together: the same
    // results for one walk up instead of one per point.
    void TransformPoints(std::span<Vector3> points) const;
    Vector3 InverseTransformPoint(const Vector3& point) const;
    Vector3 TransformDirection(const Vector3& direction) const;
    Vector3 InverseTransformDirection(const Vector3& direction) const;
    Vector3 TransformVector(const Vector3& vector) const;
    Vector3 InverseTransformVector(const Vector3& vector) const;

    void Translate(const Vector3& translation, Space relativeTo = Space::Self);
    void Rotate(const Vector3& eulers, Space relativeTo = Space::Self);
    void Rotate(const Vector3& axis, float angle, Space relativeTo = Space::Self);
    void RotateAround(const Vector3& point, const Vector3& axis, float angle);
    void LookAt(const Vector3& worldPosition, const Vector3& worldUp = Vector3::up);
    void LookAt(const Transform& target, const Vector3& worldUp = Vector3::up) {
        LookAt(target.position(), worldUp);
    }

    // Hierarchy
    Transform* parent() const;
    void parent(Transform* value) { SetParent(value, true); }
    // `worldPositionStays` keeps the world placement; otherwise the local values are kept.
    void SetParent(Transform* newParent, bool worldPositionStays = true);
    Transform& root() const;
    int childCount() const;
    Transform& GetChild(int index) const;
    // A descendant by a "/"-separated path of names, or null.
    Transform* Find(const std::string& path) const;
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling();
    bool IsChildOf(const Transform& other) const;

    // Change tracking, for caches of world placement (such as a renderer's world bounds). Every
    // change of a local value or of the parent takes a new stamp from one counter that only
    // grows; the hierarchy stamp is the newest of this transform's and its ancestors', so it
    // differs from a remembered one exactly when the world placement may have changed.
    std::uint64_t hierarchyChangeStamp() const;
    // Called by the scene graph when the object moves to another parent.
    void MarkChanged();

  private:
    // A move writes the stamp and the position: they share a cache line.
    std::uint64_t changeStamp_ = 0;
    Vector3 localPosition_ = Vector3::zero;
    Quaternion localRotation_ = Quaternion::identity;
    Vector3 localScale_ = Vector3::one;
};

inline Transform* Transform::parent() const {
    SceneObject* p = sceneObject().parent();
    return p != nullptr ? &p->transform() : nullptr;
}

// Inline: caches of world placement ask for it every frame.
inline std::uint64_t Transform::hierarchyChangeStamp() const {
    std::uint64_t newest = changeStamp_;
    for (const SceneObject* o = sceneObject().parent(); o != nullptr; o = o->parent()) {
        const std::uint64_t stamp = o->transform().changeStamp_;
        newest = stamp > newest ? stamp : newest;
    }
    return newest;
}

}  // namespace platform
