/*
 * Each static call runs as a lambda on one generator shared by the whole process, while
 * WithGenerator holds its mutex. The lock covers a single call, so a state() followed later by a
 * state(value) can have other threads' draws in between.
 */
#include "platform/random/Random.h"

#include <mutex>
#include <random>

namespace platform {

namespace {

struct Shared {
    std::mutex mutex;
    RandomGenerator generator{static_cast<int>(std::random_device{}())};
};

// Built on the first call, which C++ makes thread-safe, so even static initialisers elsewhere can
// draw numbers.
Shared& TheShared() {
    static Shared shared;
    return shared;
}

// The plain auto return type yields a copy, made before the lock is released, so no reference into
// the generator escapes. The mutex is not recursive: a callback must not call Random again.
template <class F>
auto WithGenerator(F&& use) {
    Shared& shared = TheShared();
    std::lock_guard<std::mutex> lock(shared.mutex);
    return use(shared.generator);
}

}  // namespace

void Random::InitState(int seed) {
    WithGenerator([seed](RandomGenerator& g) {
        g.InitState(seed);
        return 0;
    });
}

Random::State Random::state() {
    return WithGenerator([](RandomGenerator& g) { return g.state(); });
}

void Random::state(const State& value) {
    WithGenerator([&value](RandomGenerator& g) {
        g.state(value);
        return 0;
    });
}

float Random::value() {
    return WithGenerator([](RandomGenerator& g) { return g.value(); });
}

float Random::Range(float min, float max) {
    return WithGenerator([min, max](RandomGenerator& g) { return g.Range(min, max); });
}

int Random::Range(int min, int max) {
    return WithGenerator([min, max](RandomGenerator& g) { return g.Range(min, max); });
}

Vector2 Random::insideUnitCircle() {
    return WithGenerator([](RandomGenerator& g) { return g.insideUnitCircle(); });
}

Vector3 Random::insideUnitSphere() {
    return WithGenerator([](RandomGenerator& g) { return g.insideUnitSphere(); });
}

Vector3 Random::onUnitSphere() {
    return WithGenerator([](RandomGenerator& g) { return g.onUnitSphere(); });
}

Quaternion Random::rotation() {
    return WithGenerator([](RandomGenerator& g) { return g.rotation(); });
}

Quaternion Random::rotationUniform() {
    return WithGenerator([](RandomGenerator& g) { return g.rotationUniform(); });
}

}  // namespace platform
