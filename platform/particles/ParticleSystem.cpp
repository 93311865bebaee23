/*
 * Emits, moves and retires particles kept in world space. Simulate first carries living particles
 * along with the emitter, then ages and moves them, and emits last, so a new particle first moves
 * in the following step. Cycles, bursts and direct Emit calls all create particles through
 * EmitOne, which applies the limits and draws from the seeded generator. particles_ and
 * startValues_ must grow, shrink and compact together, because they are matched by index.
 */
#include "platform/particles/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "platform/math/Mathf.h"
#include "platform/scene/Time.h"
#include "platform/scene/Transform.h"

namespace platform {

namespace {
constexpr float kGravity = -9.81f;
// A cycle shorter than this would make a looping system wrap without end in one step.
constexpr float kMinimumDuration = 0.05f;
constexpr float kMinimumRepeatInterval = 0.0001f;
// However the settings were changed at run time, one frame emits at most this many particles.
constexpr int kMaxEmittedPerFrame = 10000;
// The tangent grows without bound towards 90 degrees; here it is still about 573.
constexpr float kMaximumConeAngle = 89.9f;
}  // namespace

void ParticleSystem::Reflect(TypeBuilder<ParticleSystem>& type) {
    type.Field("main", &ParticleSystem::main)
        .Field("emission", &ParticleSystem::emission)
        .Field("shape", &ParticleSystem::shape)
        .Field("colorOverLifetime", &ParticleSystem::colorOverLifetime)
        .Field("sizeOverLifetime", &ParticleSystem::sizeOverLifetime)
        .Field("randomSeed", &ParticleSystem::randomSeed)
        .Method("Play", &ParticleSystem::Play)
        .Method("Clear", &ParticleSystem::Clear)
        .Method("Emit", &ParticleSystem::Emit);
}
VELM_DEFINE_TYPE(ParticleSystem, "Velm.ParticleSystem")

void ParticleSystem::Seed() {
    // An unchanged seed is not applied again, so a second Play continues the random sequence
    // instead of repeating the first run.
    if (seeded_ && seededWith_ == randomSeed) return;
    random_.InitState(randomSeed);
    seeded_ = true;
    seededWith_ = randomSeed;
}

void ParticleSystem::OnEnable() {
    if (main.playOnAwake) Play();
}

void ParticleSystem::OnDisable() {
    Stop(ParticleSystemStopBehavior::StopEmittingAndClear);
}

void ParticleSystem::OnLateUpdate() {
    // After a Stop that leaves particles alive, playing_ is false but they still have to move and
    // die.
    if (playing_ || !particles_.empty()) Simulate(Time::deltaTime());
}

void ParticleSystem::Play() {
    if (emitting_) return;
    Seed();
    FollowEmitter();
    playing_ = true;
    emitting_ = true;
    cycleTime_ = 0;
    rateRemainder_ = 0;
}

void ParticleSystem::Stop(ParticleSystemStopBehavior behavior) {
    playing_ = false;
    emitting_ = false;
    if (behavior == ParticleSystemStopBehavior::StopEmittingAndClear) Clear();
}

void ParticleSystem::Clear() {
    particles_.clear();
    startValues_.clear();
}

void ParticleSystem::Emit(int count) {
    if (count <= 0) return;
    // Only the first use seeds here; a changed seed waits for the next Play.
    if (!seeded_) Seed();
    FollowEmitter();
    emittedThisStep_ = 0;
    for (int i = 0; i < count; ++i)
        if (!EmitOne()) break;
    // Counts as playing while these particles live; Simulate clears the flag after the last one
    // dies.
    if (!particles_.empty()) playing_ = true;
}

void ParticleSystem::Simulate(float deltaTime) {
    if (!(deltaTime > 0)) return;  // also refuses NaN
    FollowEmitter();
    MoveParticles(deltaTime);
    emittedThisStep_ = 0;
    if (emitting_) RunEmission(deltaTime);
    if (!emitting_ && particles_.empty()) playing_ = false;
}

void ParticleSystem::FollowEmitter() {
    // While the emitter stands still, its matrix equals the last one and nothing follows.
    const std::uint64_t stamp = transform().hierarchyChangeStamp();
    if (haveEmitterMatrix_ && emitterStampSet_ && stamp == emitterStamp_) return;
    Matrix4x4 now = transform().localToWorldMatrix();
    if (haveEmitterMatrix_ && main.simulationSpace == ParticleSystemSimulationSpace::Local &&
        !particles_.empty() && !(now == lastEmitterMatrix_)) {
        // Undoing the old matrix and applying the new one carries particles along: if the emitter
        // slides from x = 2 to x = 5, a particle at x = 3 lands at x = 6.
        Matrix4x4 inverse = lastEmitterMatrix_.inverse();
        // A zero inverse would send every particle to the origin, so they stay where they are for
        // this move.
        if (!(inverse == Matrix4x4::zero)) {
            Matrix4x4 delta = now * inverse;
            for (Particle& p : particles_) {
                p.position = delta.MultiplyPoint3x4(p.position);
                p.velocity = delta.MultiplyVector(p.velocity);
            }
        }
    }
    lastEmitterMatrix_ = now;
    haveEmitterMatrix_ = true;
    emitterStamp_ = stamp;
    emitterStampSet_ = now == now;
}

void ParticleSystem::MoveParticles(float deltaTime) {
    for (Particle& p : particles_)
        p.age += deltaTime;
    // Runs before the movement, so expired particles are not updated once more; one with a
    // lifetime of 0 goes on its first step.
    RemoveDead();
    Vector3 gravity(0, kGravity * main.gravityModifier * deltaTime, 0);
    for (std::size_t i = 0; i < particles_.size(); ++i) {
        Particle& p = particles_[i];
        // Velocity changes before position, and the order shapes the path: from rest, with
        // gravityModifier 1 and a step of 0.1 s, velocity becomes -0.981 and the particle drops
        // 0.0981.
        p.velocity += gravity;
        p.position += p.velocity * deltaTime;
        float life = p.lifetime > 0 ? Mathf::Clamp01(p.age / p.lifetime) : 1.0f;
        // Colour and size are worked out from the start values each step; using the previous
        // result would compound the tint and scale.
        const StartValues& start = startValues_[i];
        p.color = colorOverLifetime.enabled
                      ? start.color * Color::LerpUnclamped(colorOverLifetime.startColor,
                                                           colorOverLifetime.endColor, life)
                      : start.color;
        p.size = sizeOverLifetime.enabled
                     ? start.size * Mathf::LerpUnclamped(sizeOverLifetime.startMultiplier,
                                                         sizeOverLifetime.endMultiplier, life)
                     : start.size;
    }
}

// Compacts both arrays in place and keeps their order: when the second of three particles is dead,
// the third moves to index 1.
void ParticleSystem::RemoveDead() {
    std::size_t kept = 0;
    for (std::size_t i = 0; i < particles_.size(); ++i) {
        if (particles_[i].age >= particles_[i].lifetime) continue;
        if (kept != i) {
            particles_[kept] = particles_[i];
            startValues_[kept] = startValues_[i];
        }
        ++kept;
    }
    particles_.resize(kept);
    startValues_.resize(kept);
}

void ParticleSystem::RunEmission(float deltaTime) {
    const float duration = std::max(main.duration, kMinimumDuration);
    float remaining = deltaTime;
    while (remaining > 0 && emitting_) {
        // Cuts the step at the cycle's end: with a duration of 1, a cycle time of 0.9 and a step
        // of 0.3, a looping system runs 0.1 s, wraps, then runs 0.2 s.
        float segment = std::min(remaining, duration - cycleTime_);
        float from = cycleTime_;
        float to = cycleTime_ + segment;
        if (emission.enabled) {
            EmitBursts(from, to);
            // The fraction carries over between steps: a rate of 10 over 0.25 s adds 2.5, so two
            // particles are emitted and 0.5 remains.
            rateRemainder_ += std::max(emission.rateOverTime, 0.0f) * segment;
            // Bounded by maxParticles and the per-frame cap; never converts a huge float to an int.
            while (rateRemainder_ >= 1.0f) {
                rateRemainder_ -= 1.0f;
                if (!EmitOne()) {
                    // Drops the whole particles that found no room, so they do not pour out later
                    // when space frees up.
                    rateRemainder_ = std::fmod(rateRemainder_, 1.0f);
                    break;
                }
            }
        }
        remaining -= segment;
        cycleTime_ = to;
        if (cycleTime_ >= duration) {
            if (main.loop) {
                cycleTime_ = 0;
            } else {
                cycleTime_ = duration;
                emitting_ = false;
            }
        }
    }
}

// Bursts due in [from, to) of the current cycle; successive steps cover the cycle without overlap.
void ParticleSystem::EmitBursts(float from, float to) {
    for (const ParticleBurst& burst : emission.bursts) {
        int cycles = std::max(burst.cycles, 1);
        float interval = std::max(burst.repeatInterval, kMinimumRepeatInterval);
        for (int k = 0; k < cycles; ++k) {
            float at = burst.time + static_cast<float>(k) * interval;
            // Repeat times only rise, so the rest are later still. Repeats at 0.5, 0.7 and 0.9
            // with a step of [0.6, 0.8) skip the first, fire the second and stop at the third.
            if (at >= to) break;
            if (at < from) continue;
            for (int n = 0; n < burst.count; ++n)
                if (!EmitOne()) return;
        }
    }
}

bool ParticleSystem::EmitOne() {
    if (static_cast<int>(particles_.size()) >= main.maxParticles || emittedThisStep_ >= kMaxEmittedPerFrame)
        return false;
    ++emittedThisStep_;
    Particle p;
    // The order of the draws is part of the result: swapping them gives different particles for
    // the same seed.
    p.lifetime = main.startLifetime.Pick(random_);
    float speed = main.startSpeed.Pick(random_);
    float size = main.startSize.Pick(random_);

    Vector3 local = Vector3::zero;
    Vector3 direction = Vector3::forward;
    if (shape.enabled) {
        switch (shape.shapeType) {
            case ParticleSystemShapeType::Sphere:
            case ParticleSystemShapeType::Hemisphere: {
                Vector3 unit = random_.insideUnitSphere();
                if (shape.shapeType == ParticleSystemShapeType::Hemisphere) unit.z = std::fabs(unit.z);
                local = unit * shape.radius;
                direction = unit.normalized();
                // A sample at the very centre has no direction, so another is drawn; it may point
                // down, hence the second fold of z below.
                if (direction == Vector3::zero) direction = random_.onUnitSphere();
                if (shape.shapeType == ParticleSystemShapeType::Hemisphere)
                    direction.z = std::fabs(direction.z);
                break;
            }
            case ParticleSystemShapeType::Cone: {
                Vector2 disc = random_.insideUnitCircle();
                local = Vector3(disc.x * shape.radius, disc.y * shape.radius, 0);
                float spread = std::tan(Mathf::Clamp(shape.angle, 0.0f, kMaximumConeAngle) * Mathf::Deg2Rad);
                // The slant follows the distance from the axis: the centre flies straight, the rim
                // at the full angle. At 45 degrees, disc (1, 0) gives about (0.71, 0, 0.71).
                direction = Vector3(disc.x * spread, disc.y * spread, 1.0f).normalized();
                break;
            }
        }
    }
    const Transform& t = transform();
    // Relies on FollowEmitter having run, as Play, Emit and Simulate ensure. The velocity below
    // takes only the rotation, so the emitter's scale does not change the speed.
    p.position = lastEmitterMatrix_.MultiplyPoint3x4(local);
    p.velocity = (t.rotation() * direction) * speed;
    p.size = size;
    p.color = colorOverLifetime.enabled ? main.startColor * colorOverLifetime.startColor : main.startColor;
    if (sizeOverLifetime.enabled) p.size = size * sizeOverLifetime.startMultiplier;
    p.age = 0;
    particles_.push_back(p);
    startValues_.push_back({size, main.startColor});
    return true;
}

}  // namespace platform
