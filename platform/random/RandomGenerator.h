#pragma once
// A seedable pseudo-random generator with the engine's conventions: value() and float ranges include
// both ends, int ranges exclude the upper bound. The sequence for a seed is fixed (xorshift128 seeded by
// splitmix64, integer arithmetic and correctly rounded float operations only), so it is the same on every
// machine and build.

#include <cstdint>

#include "platform/math/Quaternion.h"
#include "platform/math/Vector2.h"
#include "platform/math/Vector3.h"

namespace platform {

class RandomGenerator {
  public:
    // The whole generator state, to save and restore a sequence.
    struct State {
        std::uint32_t s0 = 0;
        std::uint32_t s1 = 0;
        std::uint32_t s2 = 0;
        std::uint32_t s3 = 0;
        friend bool operator==(const State&, const State&) = default;
    };

    // Seeded with 0.
    RandomGenerator() : RandomGenerator(0) {}
    explicit RandomGenerator(int seed) { InitState(seed); }

    void InitState(int seed);
    State state() const { return state_; }
    // An all-zero state (which xorshift can never leave) is replaced by the state of seed 0.
    void state(const State& value);

    // The next 32 raw bits.
    std::uint32_t NextUInt();

    // A float in 0..1, both ends included (2^23 evenly spaced values).
    float value();
    // A float in min..max, both ends included (either order of the bounds).
    float Range(float min, float max);
    // An int in min..max-1; min when max <= min. Uniform (no modulo bias).
    int Range(int min, int max);

    // A point inside or on the unit circle / sphere, uniformly distributed.
    Vector2 insideUnitCircle();
    Vector3 insideUnitSphere();
    // A random unit vector, uniformly distributed over the directions.
    Vector3 onUnitSphere();
    // A random rotation (cheap; not evenly spread over all rotations).
    Quaternion rotation();
    // A random rotation evenly spread over all rotations.
    Quaternion rotationUniform();

  private:
    State state_;
};

}  // namespace platform
