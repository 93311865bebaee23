#pragma once
// Whether a physics query reports trigger colliders.

namespace platform {

enum class QueryTriggerInteraction {
    UseGlobal,  // as Physics::queriesHitTriggers says
    Ignore,
    Collide,
};

}  // namespace platform
