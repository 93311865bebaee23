/*
 * Takes a rock from its first hit to the ore in the miner's count. Damage adds up in RockMaster,
 * and a part whose threshold is reached detonates its ChunkHolder, which flings out the RockHoming
 * chunks it gathered on waking. From then on a chunk runs its own state machine: it flies and lies
 * for a while, then stone settles on the floor while ore floats to the homing point and is
 * counted. Once enough parts have gone, the rock breaks, tells its listeners and is destroyed
 * after a delay. Camera, sparks, audio and currency are looked up at the moment of use and skipped
 * when absent.
 */
#include "game/Rocks.h"

#include <string>

#include "game/CameraEffects.h"
#include "game/Currency.h"
#include "game/Effects.h"
#include "game/GameData.h"
#include "game/Hud.h"
#include "game/Player.h"
#include "game/Upgrades.h"
#include "platform/core/Log.h"
#include "platform/physics/ForceMode.h"
#include "platform/random/Random.h"
#include "platform/scene/Layers.h"
#include "platform/scene/Time.h"
#include "platform/scene/Transform.h"
#include "platform/scene/World.h"

namespace {

using platform::Log;
using platform::Vector3;

void SetVisible(const platform::Ref<platform::SceneObject>& object, bool visible) {
    if (platform::SceneObject* o = object.get()) o->SetActive(visible);
}

// Lets a resting chunk fly and pushes it away from its own position. The collider is enabled
// before the push: without an enabled collider the body's centre of mass is its origin, the very
// centre of the push, and the chunk would not move at all.
void Release(platform::Rigidbody* body, platform::Collider* collider, const Vector3& centre, float force,
             float radius) {
    // A kinematic body does not respond to forces, so it has to be made dynamic before the push at
    // the end.
    if (body != nullptr) body->isKinematic(false);
    if (collider != nullptr) collider->enabled(true);
    if (body != nullptr) body->AddExplosionForce(force, centre, radius, 0.0f, platform::ForceMode::Force);
}

}  // namespace

void RockMaster::Reflect(platform::TypeBuilder<RockMaster>& type) {
    type.Field("CloseToPlayer", &RockMaster::CloseToPlayer)
        .Field("NumToDestroy", &RockMaster::NumToDestroy)
        .Field("RockMinions", &RockMaster::RockMinions)
        .Field("_modelShattered", &RockMaster::_modelShattered)
        .Field("_modelWhole", &RockMaster::_modelWhole)
        .Field("_isDestroyed", &RockMaster::_isDestroyed)
        .Field("_numDestroyed", &RockMaster::_numDestroyed)
        .Field("_collider", &RockMaster::_collider)
        .Field("_closeToPlayerSqr", &RockMaster::_closeToPlayerSqr)
        .Field("_damageRecieved", &RockMaster::_damageRecieved);
}

VELM_DEFINE_TYPE(RockMaster, "RockMaster")

void RockMaster::ImpactWithDamage(float Damage) {
    // The shattered model goes active before any part detonates: the holders inside it gather
    // their chunks in OnAwake, and one on an inactive object may not have woken yet.
    SetVisible(_modelShattered, true);
    SetVisible(_modelWhole, false);
    if (CameraController* camera = CameraController::_pInstance()) camera->Shake();
    if (SparkController* sparks = SparkController::instance.get()) sparks->PlayAnim();
    // Thresholds are compared with the running total, not with the single hit. With thresholds 50
    // and 120, hits of 40, 40 and 50 make totals of 40, 80 and 130: first nothing, then the first
    // part, then the second.
    _damageRecieved += Damage;
    if (AudioController* audio = AudioController::instance.get()) audio->PlayMineHit();

    // One hit may pass several thresholds; the array need not be sorted.
    for (std::size_t i = 0; i < RockMinions.size(); ++i) {
        RockParts& part = RockMinions[i];
        // Written as "reached", so a NaN total detonates nothing.
        if (part.DoneWith || !(_damageRecieved >= static_cast<float>(part.DamageThreshold))) continue;
        if (ChunkHolder* holder = part.Rock.get()) {
            holder->Detonate();
        } else {
            Log::Error(LOG_TAG,
                       "Part " + std::to_string(i) + " of " + sceneObject().name() +
                           " has no ChunkHolder; it counts as detonated without releasing chunks",
                       this);
        }
        // Reached with or without a holder, so a part is counted exactly once and a missing
        // reference cannot keep the rock from reaching NumToDestroy.
        part.DoneWith = true;
        ++_numDestroyed;
    }
    // A broken rock can still be hit within the same physics step (pickaxe and charge together),
    // but it breaks, and tells its listeners, once.
    if (_numDestroyed >= NumToDestroy && !_isDestroyed) Break();
}

// Ends the rock but keeps its object alive for DESTROY_DELAY, because its chunks are still under
// way. Chunks freed by the last hit lie for 3 of those 6 seconds, which leaves ore about 3 seconds
// to fly; at 30 units per second that covers some 90 units. Changing one of these constants means
// checking the others. The flag is set before the listeners run, so damage dealt by a listener
// cannot break the rock a second time.
void RockMaster::Break() {
    _isDestroyed = true;
    if (platform::Collider* collider = _collider.get()) collider->enabled(false);
    if (TnTSpawner* spawner = TnTSpawner::instance.get())
        spawner->AttemptToSpawnPickup(transform().position());
    // Raised while the object still exists, since its destruction is only scheduled afterwards; a
    // listener may still read the rock's position.
    _onDestroyedEvent.Raise(this);
    // Chunks still resting or floating beneath the rock go with it.
    platform::Destroy(sceneObject(), DESTROY_DELAY);
}

void RockMaster::OnAwake() {
    // Each rock looks a little different.
    const float turn = platform::Random::value() * 360.0f;
    transform().Rotate(Vector3(0, turn, 0));
    // One factor scales all three axes, so the proportions stay. It multiplies the authored scale:
    // a rock placed at 2 ends up between 1.6 and 2.4.
    const float scale = platform::Random::Range(MIN_SCALE, MAX_SCALE);
    transform().localScale(transform().localScale() * scale);
    SetVisible(_modelShattered, false);
    SetVisible(_modelWhole, true);
    _closeToPlayerSqr = CloseToPlayer * CloseToPlayer;
    _collider = platform::Ref<platform::Collider>(GetComponent<platform::Collider>());
}

// Answers only to colliders tagged as explosive. The TntController is searched for from the
// collider's object upwards, so the collider may sit on a child of the charge.
void RockMaster::OnTriggerEnter(platform::Collider& other) {
    if (!other.sceneObject().CompareTag(EXPLOSIVE_TAG)) return;
    // The charge goes off first, then the rock takes the blast.
    if (TntController* charge = other.sceneObject().GetComponentInParent<TntController>(true)) {
        // Detonate ignores repeated calls, so when two rocks meet the same charge it goes off
        // once, yet both rocks take the damage below.
        charge->Detonate();
    } else {
        Log::Error(LOG_TAG,
                   other.sceneObject().name() +
                       " is tagged Explosive but has no TntController; only its damage is dealt",
                   this);
    }
    // On an undamaged rock these 150 points reach thresholds of 50, 100 and 150 in a single call.
    ImpactWithDamage(TNT_DAMAGE);
}

void ChunkHolder::Reflect(platform::TypeBuilder<ChunkHolder>& type) {
    type.Field("ExplosionPower", &ChunkHolder::ExplosionPower)
        .Field("ExplosionSize", &ChunkHolder::ExplosionSize)
        .Field("rockChunks", &ChunkHolder::rockChunks);
}

VELM_DEFINE_TYPE(ChunkHolder, "ChunkHolder")

void ChunkHolder::Detonate() {
    // A chunk whose reference no longer resolves is passed over. The smoke that follows is played
    // once for the group, not once per chunk.
    for (const platform::Ref<RockHoming>& chunk : rockChunks)
        if (RockHoming* homing = chunk.get()) homing->Explode(ExplosionPower, ExplosionSize);
    if (SparkController* sparks = SparkController::instance.get()) sparks->PlaySmoke();
}

// The list is rebuilt from the children, so entries that were set in rockChunks beforehand are
// replaced.
void ChunkHolder::OnAwake() {
    rockChunks.clear();
    for (RockHoming* chunk : sceneObject().GetComponentsInChildren<RockHoming>())
        rockChunks.emplace_back(chunk);
}

void RockHoming::Reflect(platform::TypeBuilder<RockHoming>& type) {
    type.Field("rockType", &RockHoming::rockType)
        .Field("_rigidbody", &RockHoming::_rigidbody)
        .Field("_collider", &RockHoming::_collider)
        .Field("_state", &RockHoming::_state)
        .Field("_timeOfExplosion", &RockHoming::_timeOfExplosion);
}

VELM_DEFINE_TYPE(RockHoming, "RockHoming")

void RockHoming::Explode(float force, float radius) {
    // OnAwake switched the component off, and without this line OnUpdate would not run and the
    // chunk would never leave the Exploded state.
    enabled(true);
    Release(_rigidbody.get(), _collider.get(), transform().position(), force, radius);
    // The wait counts from here, so another call while the chunk lies on the floor starts it
    // afresh.
    _timeOfExplosion = platform::Time::time();
    _state = State::Exploded;
}

void RockHoming::OnAwake() {
    _rigidbody = platform::Ref<platform::Rigidbody>(GetComponent<platform::Rigidbody>());
    _collider = platform::Ref<platform::Collider>(GetComponent<platform::Collider>());
    if (!_rigidbody)
        Log::Error(LOG_TAG, "No Rigidbody on " + sceneObject().name() + ": the chunk cannot fly", this);
    // Kinematic and without a collider, the chunk stays fixed in the model until Release undoes
    // both.
    if (platform::Rigidbody* body = _rigidbody.get()) body->isKinematic(true);
    if (platform::Collider* collider = _collider.get()) collider->enabled(false);
    // A resting chunk costs nothing per frame.
    enabled(false);
}

// Runs one step of the state machine per frame. Exploded waits out the delay and then branches on
// the ore kind; FloatingToPlayer moves until the chunk is collected; Idle has nothing to do. A
// chunk flung out at 10 s still lies at exactly 13 s and moves on in the first frame after that.
void RockHoming::OnUpdate() {
    switch (_state) {
        case State::Exploded:
            if (platform::Time::time() <= _timeOfExplosion + FLOAT_TO_PLAYER_DELAY) return;
            // Stone remains in the Exploded state, so SettleAsStone is called again every frame.
            // That is why it compares the layer before setting it and reports a missing layer only
            // once.
            if (rockType == RockType::Stone) {
                SettleAsStone();
                return;
            }
            _state = State::FloatingToPlayer;
            // From here on FloatToPlayer alone sets the position: no collider to catch on
            // obstacles, and no physics to pull the chunk off its path. The first step follows in
            // the next frame.
            if (platform::Collider* collider = _collider.get()) collider->enabled(false);
            if (platform::Rigidbody* body = _rigidbody.get()) body->isKinematic(true);
            return;
        case State::FloatingToPlayer:
            FloatToPlayer();
            return;
        case State::Idle:
            return;
    }
}

void RockHoming::SettleAsStone() {
    // Stone is never collected; it stays on the floor out of everyone's way.
    const int layer = platform::Layers::NameToLayer(NO_COLLISION_LAYER);
    // A negative index means the name is unknown, and it must not reach the layer setter below.
    if (layer < 0) {
        if (!_reportedNoLayer) {
            Log::Error(LOG_TAG,
                       std::string("There is no layer named ") + NO_COLLISION_LAYER +
                           "; the stone chunk keeps colliding",
                       this);
            _reportedNoLayer = true;
        }
        return;
    }
    if (sceneObject().layer() != layer) sceneObject().layer(layer);
}

void RockHoming::FloatToPlayer() {
    const PlayerController* player = PlayerController::_pInstance();
    const platform::Transform* home = player != nullptr ? player->_pHomingPoint() : nullptr;
    if (home == nullptr) {
        if (!_reportedNoHomingPoint) {
            Log::Error(LOG_TAG, "No miner with a homing point: the chunk waits where it is", this);
            _reportedNoHomingPoint = true;
        }
        return;
    }
    // Read anew each frame, so the chunk follows a miner who walks on.
    const Vector3 target = home->position();
    // Multiplying by the frame time keeps the speed the same at any frame rate: a frame of 0.02 s
    // moves the chunk 0.6 units.
    transform().position(Vector3::MoveTowards(transform().position(), target,
                                              platform::Time::deltaTime() * FLOAT_TO_PLAYER_SPEED));
    // Both sides are squares, which saves a root: 0.25 stands for a distance of 0.5 units.
    if ((transform().position() - target).sqrMagnitude() < COLLECT_DISTANCE_SQR) Collect();
}

// Counts the ore, shows its popup, then retires the chunk. The chunk goes even if nothing could
// count it, so a missing CurrencyController is reported here instead of being retried.
void RockHoming::Collect() {
    if (CurrencyController* currency = CurrencyController::instance.get()) {
        currency->AddToCarriedRocks(rockType);
    } else {
        Log::Error(LOG_TAG,
                   std::string("No CurrencyController instance: the collected ") + ::ToString(rockType) +
                       " is not counted",
                   this);
    }
    UIController* ui = UIController::instance.get();
    if (rockType != RockType::Stone && ui != nullptr) {
        const GameData* data = GameData::_pInstance();
        // Asked before the entry is fetched. A kind without data costs only the popup, as the ore
        // has already been counted.
        if (data->HasRockData(rockType)) {
            ui->CreateRockCollectedPopup(data->GetRockData(rockType)._sprite);
        } else {
            Log::Error(
                LOG_TAG,
                std::string("GameData has no entry for ") + ::ToString(rockType) + "; no popup is shown",
                this);
        }
    }
    // Done with: no more steps until it is gone at the end of the frame.
    enabled(false);
    platform::Destroy(sceneObject());
}

void RockChunk::Reflect(platform::TypeBuilder<RockChunk>& type) {
    type.Field("_rigidbody", &RockChunk::_rigidbody).Field("_collider", &RockChunk::_collider);
}

VELM_DEFINE_TYPE(RockChunk, "RockChunk")

void RockChunk::Explode(float force, float radius) {
    // Shares the push with RockHoming but keeps no timer or state; afterwards the chunk is left to
    // physics.
    Release(_rigidbody.get(), _collider.get(), transform().position(), force, radius);
}

void RockChunk::OnAwake() {
    _rigidbody = platform::Ref<platform::Rigidbody>(GetComponent<platform::Rigidbody>());
    _collider = platform::Ref<platform::Collider>(GetComponent<platform::Collider>());
    if (platform::Rigidbody* body = _rigidbody.get()) body->isKinematic(true);
    if (platform::Collider* collider = _collider.get()) collider->enabled(false);
}

void RockCollectedPopup::Reflect(platform::TypeBuilder<RockCollectedPopup>& type) {
    type.Field("_txtPopup", &RockCollectedPopup::_txtPopup)
        .Field("_myNewImage", &RockCollectedPopup::_myNewImage)
        .Field("_myImage", &RockCollectedPopup::_myImage)
        .Field("_pool", &RockCollectedPopup::_pool)
        .Method("Deleteme", &RockCollectedPopup::Deleteme);
}

VELM_DEFINE_TYPE(RockCollectedPopup, "RockCollectedPopup")

void RockCollectedPopup::OnInstantiated(PrefabPool& pool) {
    // Kept so that Deleteme can return the popup to the very pool that made it.
    _pool = platform::Ref<PrefabPool>(&pool);
}

void RockCollectedPopup::SetIcon(const platform::Sprite& img) {
    if (platform::Image* image = _myImage.get()) image->sprite(img);
}

void RockCollectedPopup::Deleteme() {
    if (PrefabPool* pool = _pool.get()) {
        pool->FreeInstance(&sceneObject());
        return;
    }
    // Not from a pool (or the pool is gone): at least stop showing it.
    Log::Error(LOG_TAG, sceneObject().name() + " has no pool to return to; it is hidden", this);
    sceneObject().SetActive(false);
}

void RockCollectedPopup::OnUpdate() {
    platform::Transform& t = transform();
    // Moves along the popup's own up axis, so a turned popup rises at a slant. At 300 units per
    // second a frame of 0.02 s adds 6 units.
    t.position(t.position() + t.up() * (RISE_SPEED * platform::Time::deltaTime()));
}
