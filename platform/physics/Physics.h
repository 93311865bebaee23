#pragma once
// The engine-style static access to physics: gravity, the layer collision matrix and ray
// queries against the current PhysicsWorld. Settings are per-type statics (reset for tests)
// and apply to whichever world exists; queries without a world find nothing.

#include "platform/math/Mathf.h"
#include "platform/math/Ray.h"
#include "platform/math/Vector3.h"
#include "platform/physics/QueryTriggerInteraction.h"
#include "platform/physics/RaycastHit.h"

namespace platform {

class Physics {
  public:
    static constexpr const char* LOG_TAG = "[Physics] ";
    static constexpr int IgnoreRaycastLayer = 1 << 2;
    static constexpr int DefaultRaycastLayers = ~IgnoreRaycastLayer;
    static constexpr int AllLayers = ~0;

    static Vector3 gravity();
    static void gravity(const Vector3& value);
    // Whether queries report triggers when asked with QueryTriggerInteraction::UseGlobal.
    static bool queriesHitTriggers();
    static void queriesHitTriggers(bool value);

    // Layers outside 0..31 are refused with an error.
    static void IgnoreLayerCollision(int layer1, int layer2, bool ignore = true);
    static bool GetIgnoreLayerCollision(int layer1, int layer2);
    static int GetLayerCollisionMask(int layer);

    // The nearest collider along the ray within `maxDistance`, among the layers of `layerMask`.
    // A zero direction or a distance that is not positive finds nothing.
    static bool Raycast(const Vector3& origin, const Vector3& direction, float maxDistance = Mathf::Infinity,
                        int layerMask = DefaultRaycastLayers,
                        QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    static bool Raycast(const Vector3& origin, const Vector3& direction, RaycastHit& hitInfo,
                        float maxDistance = Mathf::Infinity, int layerMask = DefaultRaycastLayers,
                        QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    static bool Raycast(const Ray& ray, RaycastHit& hitInfo, float maxDistance = Mathf::Infinity,
                        int layerMask = DefaultRaycastLayers,
                        QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    static bool Raycast(const Ray& ray, float maxDistance = Mathf::Infinity,
                        int layerMask = DefaultRaycastLayers,
                        QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);

    // Hands colliders and bodies moved, added or reshaped since the last step to the world now,
    // so queries see them.
    static void SyncTransforms();
};

}  // namespace platform
