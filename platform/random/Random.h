#pragma once
// The engine's static random API over one shared RandomGenerator. It starts from an unpredictable seed;
// InitState makes it repeatable (tests, replays). Safe to call from several threads.

#include "platform/math/Quaternion.h"
#include "platform/math/Vector2.h"
#include "platform/math/Vector3.h"
#include "platform/random/RandomGenerator.h"

namespace platform {

class Random {
  public:
    using State = RandomGenerator::State;

    static void InitState(int seed);
    static State state();
    static void state(const State& value);

    // See RandomGenerator for the conventions of each.
    static float value();
    static float Range(float min, float max);
    static int Range(int min, int max);
    static Vector2 insideUnitCircle();
    static Vector3 insideUnitSphere();
    static Vector3 onUnitSphere();
    static Quaternion rotation();
    static Quaternion rotationUniform();
};

}  // namespace platform
