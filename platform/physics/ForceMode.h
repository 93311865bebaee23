#pragma once
// How a force or torque added to a rigid body is taken, as the engine names the modes.

namespace platform {

enum class ForceMode {
    Force,           // continuous, uses the mass: integrated over the next physics step
    Acceleration,    // continuous, ignores the mass
    Impulse,         // instant, uses the mass
    VelocityChange,  // instant, ignores the mass
};

}  // namespace platform
