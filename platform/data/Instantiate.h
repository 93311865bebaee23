#pragma once
// Copies of scene-object trees: every object with its tag, layer, active flag and placement,
// every component with its configured fields; references that point inside the copied tree
// are remapped to the copy. Runtime state is not copied.

#include <memory>
#include <unordered_map>

#include "platform/math/Quaternion.h"
#include "platform/math/Vector3.h"
#include "platform/scene/Component.h"
#include "platform/scene/SceneObject.h"

namespace platform {

class Transform;

// Maps each original object and component of a copied tree to its copy.
using CopyMap = std::unordered_map<const Object*, Object*>;

// A detached copy (belongs to no scene, has not woken), named like the original.
std::unique_ptr<SceneObject> CloneTree(const SceneObject& original, CopyMap* map = nullptr);

// A copy placed at a world position and rotation, under `parent` (or a root of the active
// scene), woken when active. Named "<original>(Clone)".
SceneObject& Instantiate(const SceneObject& original, const Vector3& position, const Quaternion& rotation,
                         Transform* parent = nullptr);
// A copy under `parent`: with `keepLocalPlacement` the original's local placement is used
// relative to the parent, otherwise its world placement is kept.
SceneObject& Instantiate(const SceneObject& original, Transform* parent = nullptr,
                         bool keepLocalPlacement = false);

// The copy's counterpart of a component of the original tree.
template <class T>
T& Instantiate(const T& originalComponent, Transform* parent = nullptr, bool keepLocalPlacement = false);
template <class T>
T& Instantiate(const T& originalComponent, const Vector3& position, const Quaternion& rotation,
               Transform* parent = nullptr);

namespace detail {
// Copies `original` with `map`, places the copy (world placement given, or the original's
// world placement, or its local placement under `parent`) and wakes it.
SceneObject& InstantiateInto(const SceneObject& original, CopyMap& map, Transform* parent,
                             const Vector3* position, const Quaternion* rotation, bool keepLocalPlacement);
Component& CounterpartIn(const CopyMap& map, const Component& original);
}  // namespace detail

template <class T>
T& Instantiate(const T& originalComponent, Transform* parent, bool keepLocalPlacement) {
    CopyMap map;
    detail::InstantiateInto(originalComponent.sceneObject(), map, parent, nullptr, nullptr,
                            keepLocalPlacement);
    return static_cast<T&>(detail::CounterpartIn(map, originalComponent));
}

template <class T>
T& Instantiate(const T& originalComponent, const Vector3& position, const Quaternion& rotation,
               Transform* parent) {
    CopyMap map;
    detail::InstantiateInto(originalComponent.sceneObject(), map, parent, &position, &rotation, false);
    return static_cast<T&>(detail::CounterpartIn(map, originalComponent));
}

}  // namespace platform
