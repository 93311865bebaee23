#pragma once
// The settings of a ParticleSystem, grouped in modules as the engine groups them.

#include <vector>

#include "platform/core/FieldTraits.h"
#include "platform/math/Color.h"
#include "platform/random/RandomGenerator.h"
#include "platform/scene/FieldTraitsScene.h"

namespace platform {

// A value picked evenly between two bounds for each particle; written as a number (both bounds)
// or [min, max] in data.
struct ParticleRange {
    float min = 0;
    float max = 0;

    constexpr ParticleRange() = default;
    constexpr ParticleRange(float value) : min(value), max(value) {}  // NOLINT: a constant is a range
    constexpr ParticleRange(float lo, float hi) : min(lo), max(hi) {}

    // Draws from the generator only when the bounds differ, so constant settings keep the sequence.
    float Pick(RandomGenerator& random) const { return min == max ? min : random.Range(min, max); }
};

template <>
struct FieldTraits<ParticleRange> {
    static const char* TypeName() { return "range"; }
    static void Read(ParticleRange& f, const nlohmann::json& v, FieldContext& c) {
        if (v.is_number()) {
            f = ParticleRange(v.get<float>());
            return;
        }
        float n[2];
        if (detail::ReadNumbers(v, n, 2, 2, c, "a number or a range [min, max]"))
            f = ParticleRange(n[0], n[1]);
    }
    static nlohmann::json Write(const ParticleRange& f, FieldContext&) {
        if (f.min == f.max) return f.min;
        return {f.min, f.max};
    }
    static void Copy(const ParticleRange& from, ParticleRange& to, FieldContext&) { to = from; }
};

enum class ParticleSystemSimulationSpace { Local, World };
template <>
struct EnumNames<ParticleSystemSimulationSpace> {
    static constexpr const char* names[] = {"Local", "World"};
};

enum class ParticleSystemShapeType { Sphere, Hemisphere, Cone };
template <>
struct EnumNames<ParticleSystemShapeType> {
    static constexpr const char* names[] = {"Sphere", "Hemisphere", "Cone"};
};

// What data may ask of one system. Far beyond any effect of ours, and low enough that a typo
// (or a hostile file) cannot make a frame take minutes and gigabytes.
inline constexpr int MAX_PARTICLES = 100000;
inline constexpr float MAX_RATE_OVER_TIME = 100000;
inline constexpr int MAX_BURST_COUNT = 100000;
inline constexpr int MAX_BURST_CYCLES = 100000;
inline constexpr float MAX_SECONDS = 1e6f;

struct ParticleMainModule {
    // Length of one emission cycle in seconds.
    float duration = 5;
    bool loop = true;
    ParticleRange startLifetime = 5;
    ParticleRange startSpeed = 5;
    ParticleRange startSize = 1;
    Color startColor = Color::white;
    // Multiplies the world's gravity (0, -9.81, 0).
    float gravityModifier = 0;
    int maxParticles = 1000;
    bool playOnAwake = true;
    // Local: particles move with the emitter; World: they stay where they were emitted.
    ParticleSystemSimulationSpace simulationSpace = ParticleSystemSimulationSpace::Local;

    static void ReflectStruct(StructBuilder<ParticleMainModule>& s) {
        s.Field("duration", &ParticleMainModule::duration, 0.0f, MAX_SECONDS)
            .Field("loop", &ParticleMainModule::loop)
            .Field("startLifetime", &ParticleMainModule::startLifetime)
            .Field("startSpeed", &ParticleMainModule::startSpeed)
            .Field("startSize", &ParticleMainModule::startSize)
            .Field("startColor", &ParticleMainModule::startColor)
            .Field("gravityModifier", &ParticleMainModule::gravityModifier)
            .Field("maxParticles", &ParticleMainModule::maxParticles, 0, MAX_PARTICLES)
            .Field("playOnAwake", &ParticleMainModule::playOnAwake)
            .Field("simulationSpace", &ParticleMainModule::simulationSpace);
    }
};

// `count` particles at `time` seconds into each cycle; `cycles` times, `repeatInterval` apart.
struct ParticleBurst {
    float time = 0;
    int count = 30;
    int cycles = 1;
    float repeatInterval = 0.01f;

    static void ReflectStruct(StructBuilder<ParticleBurst>& s) {
        s.Field("time", &ParticleBurst::time, 0.0f, MAX_SECONDS)
            .Field("count", &ParticleBurst::count, 0, MAX_BURST_COUNT)
            .Field("cycles", &ParticleBurst::cycles, 0, MAX_BURST_CYCLES)
            .Field("repeatInterval", &ParticleBurst::repeatInterval, 0.0f, MAX_SECONDS);
    }
};

struct ParticleEmissionModule {
    bool enabled = true;
    // Particles per second while a cycle runs.
    float rateOverTime = 10;
    std::vector<ParticleBurst> bursts;

    static void ReflectStruct(StructBuilder<ParticleEmissionModule>& s) {
        s.Field("enabled", &ParticleEmissionModule::enabled)
            .Field("rateOverTime", &ParticleEmissionModule::rateOverTime, 0.0f, MAX_RATE_OVER_TIME)
            .Field("bursts", &ParticleEmissionModule::bursts);
    }
};

// Where particles start and which way they fly, in the emitter's local space: a sphere (or its
// +z half) of `radius`, flying outwards; or a cone along +z whose base disc has `radius` and whose
// sides open by `angle` degrees.
struct ParticleShapeModule {
    bool enabled = true;
    ParticleSystemShapeType shapeType = ParticleSystemShapeType::Cone;
    float radius = 1;
    float angle = 25;

    static void ReflectStruct(StructBuilder<ParticleShapeModule>& s) {
        s.Field("enabled", &ParticleShapeModule::enabled)
            .Field("shapeType", &ParticleShapeModule::shapeType)
            .Field("radius", &ParticleShapeModule::radius)
            .Field("angle", &ParticleShapeModule::angle);
    }
};

// Tints each particle from `startColor` to `endColor` over its life (multiplying its start colour).
struct ParticleColorOverLifetimeModule {
    bool enabled = false;
    Color startColor = Color::white;
    Color endColor = Color::white;

    static void ReflectStruct(StructBuilder<ParticleColorOverLifetimeModule>& s) {
        s.Field("enabled", &ParticleColorOverLifetimeModule::enabled)
            .Field("startColor", &ParticleColorOverLifetimeModule::startColor)
            .Field("endColor", &ParticleColorOverLifetimeModule::endColor);
    }
};

// Scales each particle's start size from `startMultiplier` to `endMultiplier` over its life.
struct ParticleSizeOverLifetimeModule {
    bool enabled = false;
    float startMultiplier = 1;
    float endMultiplier = 0;

    static void ReflectStruct(StructBuilder<ParticleSizeOverLifetimeModule>& s) {
        s.Field("enabled", &ParticleSizeOverLifetimeModule::enabled)
            .Field("startMultiplier", &ParticleSizeOverLifetimeModule::startMultiplier)
            .Field("endMultiplier", &ParticleSizeOverLifetimeModule::endMultiplier);
    }
};

}  // namespace platform
