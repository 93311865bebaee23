#pragma once
// A particle emitter: bursts and a steady rate of particles with a start speed, lifetime, size and
// colour, moved by their velocity and gravity until they die. Simulated after the per-frame calls
// (its own after-per-frame hook) from its own seeded RandomGenerator, so a run is repeatable.
//
// Its settings are grouped as the engine groups them: `main` (duration, looping, start values,
// gravity), `emission` (rate and bursts) and `shape` (sphere or cone), each a field in scene files:
//   "fields": { "main": { "duration": 0.5, "loop": false, "startSpeed": [2, 5] },
//               "emission": { "rateOverTime": 0, "bursts": [ { "time": 0, "count": 20 } ] },
//               "shape": { "shapeType": "Sphere", "radius": 0.2 } }
// A range is a number or [min, max].

#include <cstdint>
#include <vector>

#include "platform/math/Color.h"
#include "platform/math/Matrix4x4.h"
#include "platform/math/Vector3.h"
#include "platform/particles/ParticleModules.h"
#include "platform/random/RandomGenerator.h"
#include "platform/scene/Component.h"

namespace platform {

// One live particle. `position` is in world space whatever the simulation space.
struct Particle {
    Vector3 position;
    Vector3 velocity;
    float size = 0;
    Color color;
    float age = 0;
    float lifetime = 0;
};

enum class ParticleSystemStopBehavior { StopEmittingAndClear, StopEmitting };

class ParticleSystem : public Component {
    VELM_OBJECT(ParticleSystem, Component)

  public:
    ParticleMainModule main;
    ParticleEmissionModule emission;
    ParticleShapeModule shape;
    ParticleColorOverLifetimeModule colorOverLifetime;
    ParticleSizeOverLifetimeModule sizeOverLifetime;
    // Seed of this system's own generator; a new value takes effect at the next emission cycle.
    int randomSeed = 0;

    // The live particles, for the renderer (world space).
    const std::vector<Particle>& particles() const { return particles_; }
    int particleCount() const { return static_cast<int>(particles_.size()); }

    // Starts an emission cycle. While a cycle is still emitting this does nothing; once it has
    // ended (or after Stop) a new cycle starts, keeping the particles still alive.
    void Play();
    void Stop(ParticleSystemStopBehavior behavior = ParticleSystemStopBehavior::StopEmitting);
    // Removes every particle now.
    void Clear();
    // Emits `count` particles now, playing or not.
    void Emit(int count);
    // Runs the simulation by `deltaTime` seconds (the frame does this itself).
    void Simulate(float deltaTime);

    // Playing from Play until Stop, or until a finished cycle's last particle dies.
    bool isPlaying() const { return playing_; }
    bool isEmitting() const { return emitting_; }
    bool isStopped() const { return !playing_; }
    // Seconds into the current emission cycle.
    float time() const { return cycleTime_; }

    void OnEnable() override;
    void OnDisable() override;
    void OnLateUpdate() override;

  private:
    void Seed();
    // False when the system is full or this step's emission cap is reached.
    bool EmitOne();
    void MoveParticles(float deltaTime);
    void FollowEmitter();
    void RunEmission(float deltaTime);
    void EmitBursts(float from, float to);
    void RemoveDead();

    struct StartValues {
        float size;
        Color color;
    };
    std::vector<Particle> particles_;
    std::vector<StartValues> startValues_;  // beside particles_, index for index
    RandomGenerator random_;
    bool seeded_ = false;
    int seededWith_ = 0;
    bool playing_ = false;
    bool emitting_ = false;
    float cycleTime_ = 0;
    float rateRemainder_ = 0;
    int emittedThisStep_ = 0;
    Matrix4x4 lastEmitterMatrix_;
    bool haveEmitterMatrix_ = false;
    // The transform's hierarchy stamp when lastEmitterMatrix_ was read; unset while that matrix
    // does not equal itself (not a number), so it is read again every time as before.
    std::uint64_t emitterStamp_ = 0;
    bool emitterStampSet_ = false;
};

}  // namespace platform
