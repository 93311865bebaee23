/*
 * Runs the pickaxe's power level and boost, and the charges and pickups that come from pools. The
 * level itself lives in PlayerData; damage and cost are worked out from it, and the visible pick
 * is chosen by it. A breaking rock asks TnTSpawner for a pickup, which waits, flies to the miner
 * and then adds a charge or starts the boost. Pooled objects learn their pool in OnInstantiated,
 * reset themselves in OnDrawnFromPool and hand themselves back when done, so whatever one use
 * changes has to be reset before the next.
 */
#include "game/Upgrades.h"

#include <algorithm>
#include <string>

#include "game/CameraEffects.h"
#include "game/Currency.h"
#include "game/Effects.h"
#include "game/Levels.h"
#include "game/Player.h"
#include "game/PlayerData.h"
#include "platform/core/Log.h"
#include "platform/input/Input.h"
#include "platform/math/Quaternion.h"
#include "platform/random/Random.h"
#include "platform/scene/Time.h"
#include "platform/scene/Transform.h"

namespace {

// Hands a pooled object back to the pool that made it. One without a pool (placed by hand in a
// scene) is only hidden, so it stops acting but is never destroyed by its user.
void ReturnToOwnPool(platform::Component& pooled, PrefabPool* pool, const char* logTag) {
    if (pool != nullptr) {
        pool->ReturnToPool(&pooled.sceneObject());
        return;
    }
    platform::Log::Error(logTag, "No pool to return " + pooled.sceneObject().name() + " to", &pooled);
    pooled.sceneObject().SetActive(false);
}

void SetShown(const platform::Ref<platform::SceneObject>& object, bool shown) {
    if (platform::SceneObject* target = object.get()) target->SetActive(shown);
}

}  // namespace

// ---- UpgradeBaseController ----

void UpgradeBaseController::Reflect(platform::TypeBuilder<UpgradeBaseController>& type) {
    type.Field("_playerBaseDamage", &UpgradeBaseController::_playerBaseDamage)
        .Field("_playerDamageIncrementPerLevel", &UpgradeBaseController::_playerDamageIncrementPerLevel)
        .Field("_defaultPowerLevel", &UpgradeBaseController::_defaultPowerLevel)
        .Field("_baseCost", &UpgradeBaseController::_baseCost)
        .Field("_costIncrementPerLevel", &UpgradeBaseController::_costIncrementPerLevel)
        .Field("_currentcost", &UpgradeBaseController::_currentcost)
        .Field("_boostModifier", &UpgradeBaseController::_boostModifier)
        .Field("_boostTimer", &UpgradeBaseController::_boostTimer)
        .Field("_boostTimerRemaining", &UpgradeBaseController::_boostTimerRemaining)
        .Field("_isBoosting", &UpgradeBaseController::_isBoosting)
        .Field("_prevLevel", &UpgradeBaseController::_prevLevel)
        .Field("_activeAxe", &UpgradeBaseController::_activeAxe)
        .Field("_picks", &UpgradeBaseController::_picks);
}

VELM_DEFINE_TYPE(UpgradeBaseController, "UpgradeBaseController")

float UpgradeBaseController::_pCurrentPowerLevel() const {
    return PlayerData::_pPower();
}

float UpgradeBaseController::GetPlayerCurrentDamage() const {
    // Grows in proportion to the power. A base of 10 and an increment of 2 give 20 at power 1 and
    // 60 at power 3; the increment is a factor, so at 0 the damage is 0 at every level.
    return (_playerBaseDamage * _playerDamageIncrementPerLevel) * PlayerData::_pPower();
}

float UpgradeBaseController::GetPlayerDamagePerLevel() const {
    // This is the amount that one more power level adds to GetPlayerCurrentDamage.
    return _playerBaseDamage * _playerDamageIncrementPerLevel;
}

float UpgradeBaseController::GetBoostDamage() const {
    return PlayerData::_pPower() * _boostModifier;
}

void UpgradeBaseController::UpdateCurrentCost() {
    // A base of 50 and an increment of 1.5 make 50 × (4 × 1.5) = 300 at power 4. The result is
    // stored, so it goes stale unless this runs after a change of power.
    _currentcost = _baseCost * (PlayerData::_pPower() * _costIncrementPerLevel);
}

// The power is raised first because both calls after it read the stored value. Nothing is charged
// here.
void UpgradeBaseController::IncrementPlayerLevel() {
    PlayerData::_pPower(PlayerData::_pPower() + 1);
    UpdateCurrentCost();
    RefreshPickVisuals();
}

// Starting again during a boost refills the time instead of adding to it: with a 10 s boost and 4
// s left, the remainder becomes 10, not 14. The flag has to be set before the refresh, which reads
// it to choose the pick.
void UpgradeBaseController::StartBoost() {
    _isBoosting = true;
    _boostTimerRemaining = _boostTimer;
    RefreshPickVisuals();
}

// Entry 0 is the pick shown during a boost. Otherwise the list is walked from the front and each
// entry reached replaces the one before, so the trigger points must ascend for the best pick to
// win. With points 0, 1, 5 and 10 and a power of 6, entries 0, 1 and 2 are shown in turn and 2
// stays. If no point is reached, the visuals are left as they are.
void UpgradeBaseController::RefreshPickVisuals() {
    if (_isBoosting) {
        ClearVisuals();
        if (!_picks.empty()) SetShown(_picks[0]._pickyPick, true);
        return;
    }
    const float power = PlayerData::_pPower();
    for (std::size_t i = 0; i < _picks.size(); ++i) {
        const PickTypes& pick = _picks[i];
        if (power < pick._powerLevelTriggerPoint) continue;
        ClearVisuals();
        SetShown(pick._pickyPick, true);
        // A reward belongs to the exact level that reaches a new model, announced once per level.
        if (power == pick._powerLevelTriggerPoint && power != _prevLevel) {
            // The refresh also runs when a boost ends, with the power unchanged; without this
            // memory the same reward would be shown again.
            _prevLevel = power;
            // The first two entries bring no reward, so the lowest index passed on is 2.
            if (i > 1) {
                if (RewardController* rewards = RewardController::instance.get())
                    rewards->ShowReward(static_cast<int>(i));
            }
        }
    }
}

void UpgradeBaseController::ClearVisuals() {
    for (const PickTypes& pick : _picks)
        SetShown(pick._pickyPick, false);
}

void UpgradeBaseController::OnStart() {
    // The first controller to start becomes the instance and later ones leave it alone. Since this
    // happens in OnStart, code that runs earlier may still find it empty.
    if (!instance) instance = platform::Ref<UpgradeBaseController>(this);
    RefreshPickVisuals();
    UpdateCurrentCost();
}

void UpgradeBaseController::OnUpdate() {
    if (_isBoosting) {
        // Tested before subtracting: the boost ends in the frame after the time ran out.
        if (_boostTimerRemaining <= 0) {
            _isBoosting = false;
            RefreshPickVisuals();
        } else {
            _boostTimerRemaining -= platform::Time::deltaTime();
        }
        // Also raised in the frame the boost ends, then with the flag false, which is how
        // listeners learn of the end. The remaining time may have dropped slightly below zero by
        // then.
        boostChanged_.Raise(_boostTimer, _boostTimerRemaining, _isBoosting);
    }
    // Development shortcuts: a free power level, and a boost.
    if (platform::Input::GetKeyDown(platform::KeyCode::Q)) IncrementPlayerLevel();
    // Unlike a collected pickup, the key does not restart a boost that is already running.
    if (platform::Input::GetKeyDown(platform::KeyCode::W) && !_isBoosting) StartBoost();
}

// ---- TnTSpawner ----

void TnTSpawner::Reflect(platform::TypeBuilder<TnTSpawner>& type) {
    type.Field("_delayBetweenTnt", &TnTSpawner::_delayBetweenTnt)
        .Field("_poolTNT", &TnTSpawner::_poolTNT)
        .Field("_poolTNTPickup", &TnTSpawner::_poolTNTPickup)
        .Field("_poolBoostPickup", &TnTSpawner::_poolBoostPickup)
        .Field("lastSpawnPickupTime", &TnTSpawner::lastSpawnPickupTime);
}

VELM_DEFINE_TYPE(TnTSpawner, "TnTSpawner")

void TnTSpawner::AttemptToSpawnPickup(const platform::Vector3& Location) {
    const float now = platform::Time::time();
    // Limits pickups by time, however many rocks break. With a delay of 10 and the last attempt at
    // 42 s, a rock broken at 50 s yields nothing and one at 52 s does.
    if (now < lastSpawnPickupTime + _delayBetweenTnt) return;
    const bool tnt = platform::Random::value() < 0.5f;
    PrefabPool* pool = tnt ? _poolTNTPickup.get() : _poolBoostPickup.get();
    const char* kind = tnt ? "TNT" : "boost";
    if (pool == nullptr) {
        platform::Log::Error(LOG_TAG, std::string("No ") + kind + " pickup pool", this);
    } else if (pool->Instantiate(Location, platform::Quaternion::identity) == nullptr) {
        platform::Log::Error(LOG_TAG, std::string("The ") + kind + " pickup pool gave no pickup", this);
    }
    // Stored after a failed attempt too, so a missing pool is reported once per delay and not for
    // every broken rock.
    lastSpawnPickupTime = now;
}

// Each failure is logged and ends in null, so callers must test the result. An object without a
// TntController is returned to the pool first, because the caller gets no pointer with which to do
// it.
TntController* TnTSpawner::GetThrowableTnt() {
    PrefabPool* pool = _poolTNT.get();
    if (pool == nullptr) {
        platform::Log::Error(LOG_TAG, "No TNT pool", this);
        return nullptr;
    }
    platform::SceneObject* charge = pool->Instantiate();
    if (charge == nullptr) {
        platform::Log::Error(LOG_TAG, "The TNT pool gave no charge", this);
        return nullptr;
    }
    TntController* controller = charge->GetComponent<TntController>();
    if (controller == nullptr) {
        platform::Log::Error(LOG_TAG, "The TNT pool's charge has no TntController", this);
        pool->ReturnToPool(charge);
    }
    return controller;
}

void TnTSpawner::OnAwake() {
    if (!instance) instance = platform::Ref<TnTSpawner>(this);
}

// ---- TntController ----

void TntController::Reflect(platform::TypeBuilder<TntController>& type) {
    type.Field("_attackCollider", &TntController::_attackCollider)
        .Field("_rigidbody", &TntController::_rigidbody)
        .Field("pool", &TntController::pool)
        .Field("initRadius", &TntController::initRadius)
        .Field("radiusExploded", &TntController::radiusExploded)
        .Field("spawnTime", &TntController::spawnTime);
}

VELM_DEFINE_TYPE(TntController, "TntController")

namespace {
// Never freed: a charge may be freed after every other static.
std::vector<TntController*>& WokenChargeList() {
    static auto* charges = new std::vector<TntController*>();
    return *charges;
}
}  // namespace

// Gives the live list, not a copy: it changes whenever a charge wakes or is destroyed, so
// iterators must not be kept across either. Charges handed back to their pool remain listed, as
// only the destructor takes them out.
const std::vector<TntController*>& TntController::WokenCharges() {
    return WokenChargeList();
}

// Only a woken charge can be in play: one on an inactive object or in a template never wakes
// and is never listed.
void TntController::OnAwake() {
    WokenChargeList().push_back(this);
}

TntController::~TntController() {
    std::vector<TntController*>& charges = WokenChargeList();
    // For a charge that never woke nothing matches, and the list stays as it is.
    charges.erase(std::remove(charges.begin(), charges.end(), this), charges.end());
}

void TntController::Throw(const platform::Vector3& velocity) {
    platform::Rigidbody* body = _rigidbody.get();
    if (body == nullptr) return;
    // Push and spin are both applied as velocity changes, so the mass of the charge affects
    // neither.
    body->AddForce(velocity, platform::ForceMode::VelocityChange);
    const platform::Vector3 axis = platform::Random::onUnitSphere();
    // The upper end is the same limit that OnInstantiated sets on the body, so the spin drawn here
    // is not cut off by it.
    const float spin = platform::Random::Range(MIN_ANG_VEL, MAX_ANG_VEL);
    body->AddTorque(axis * spin, platform::ForceMode::VelocityChange);
}

void TntController::Detonate() {
    // A rock and the floor, or two rocks, may report the same charge in one physics step.
    if (_hasDetonated) return;
    // Set before anything else, so further reports of the same hit stop at the test above until
    // OnDrawnFromPool clears the flag.
    _hasDetonated = true;
    if (platform::SphereCollider* sphere = _attackCollider.get()) sphere->radius(radiusExploded);
    if (platform::Rigidbody* body = _rigidbody.get()) body->isKinematic(true);
    if (CameraController* camera = CameraController::_pInstance()) camera->Shake(5, 5, 1);
    if (FXPool* effects = FXPool::_pInstance())
        effects->SpawnEffect(transform().position(), FXPool::eEffect::Explosion, true);
    // Comes last because the pool may hand the charge out again once it has it; the explosion
    // needs the position from before that.
    ReturnToOwnPool(*this, pool.get(), LOG_TAG);
}

void TntController::OnInstantiated(PrefabPool& owner) {
    pool = platform::Ref<PrefabPool>(&owner);
    // Taken before any explosion has widened the sphere, as OnDrawnFromPool restores this value. A
    // radius of 0.5 gives 1.5 for the blast.
    if (platform::SphereCollider* sphere = _attackCollider.get()) initRadius = sphere->radius();
    radiusExploded = initRadius * 3;
    if (platform::Rigidbody* body = _rigidbody.get()) body->maxAngularVelocity(MAX_ANG_VEL);
}

// Reverses what Detonate left behind, namely the flag, the wide sphere and the kinematic body, and
// restarts the timeout. Anything more that Detonate changes must be reset here as well, or a
// reused charge starts out with it.
void TntController::OnDrawnFromPool() {
    _hasDetonated = false;
    if (platform::SphereCollider* sphere = _attackCollider.get()) sphere->radius(initRadius);
    if (platform::Rigidbody* body = _rigidbody.get()) body->isKinematic(false);
    spawnTime = platform::Time::time();
}

void TntController::OnUpdate() {
    // A charge that meets neither floor nor rock still goes off, and so finds its way back to the
    // pool.
    if (platform::Time::time() > spawnTime + TIMEOUT) Detonate();
}

// Only the floor is handled here. A rock sets the charge off from its own OnTriggerEnter, which
// also deals the damage.
void TntController::OnCollisionEnter(platform::Collision& collision) {
    const platform::SceneObject* other = collision.sceneObject();
    if (other != nullptr && other->CompareTag(FLOOR_TAG)) Detonate();
}

// ---- TntHoming ----

void TntHoming::Reflect(platform::TypeBuilder<TntHoming>& type) {
    type.Field("Speed", &TntHoming::Speed)
        .Field("Delay", &TntHoming::Delay)
        .Field("isBoost", &TntHoming::isBoost)
        .Field("isTnt", &TntHoming::isTnt)
        .Field("rotateme", &TntHoming::rotateme)
        .Field("floatToPlayerDelayTimer", &TntHoming::floatToPlayerDelayTimer)
        .Field("floatToPlayerTimer", &TntHoming::floatToPlayerTimer)
        .Field("pool", &TntHoming::pool);
}

VELM_DEFINE_TYPE(TntHoming, "TntHoming")

void TntHoming::OnInstantiated(PrefabPool& owner) {
    pool = platform::Ref<PrefabPool>(&owner);
}

// With old timers a reused pickup would skip its wait and set off at the speed it last reached.
// The spinner is switched on again because the flight turned it off.
void TntHoming::OnDrawnFromPool() {
    floatToPlayerDelayTimer = 0;
    floatToPlayerTimer = 0;
    if (Rotateme* spinner = rotateme.get()) spinner->enabled(true);
}

void TntHoming::OnUpdate() {
    const float dt = platform::Time::deltaTime();
    // The frame that completes the delay still returns here, so the flight begins one frame later.
    if (floatToPlayerDelayTimer < Delay) {
        floatToPlayerDelayTimer += dt;
        return;
    }
    floatToPlayerTimer += dt;
    if (Rotateme* spinner = rotateme.get()) spinner->enabled(false);

    PlayerController* miner = PlayerController::_pInstance();
    const platform::Transform* target = miner != nullptr ? miner->_pHomingPoint() : nullptr;
    if (target == nullptr) return;  // nobody to fly to: the pickup waits where it is
    // Fetched every frame to follow a moving miner. If the acceleration were 20, half a second of
    // flight would give a speed of 10 units per second, or 0.2 units in a frame of 0.02 s.
    const platform::Vector3 goal = target->position();
    platform::Transform& self = transform();
    // The speed grows with the time flown.
    self.position(platform::Vector3::MoveTowards(self.position(), goal,
                                                 floatToPlayerTimer * floatToPlayerAcceleration * dt));
    // The limit is compared with a squared length, so it has to be given as a square too.
    if ((goal - self.position()).sqrMagnitude() > ARRIVAL_DISTANCE_SQR) return;

    // The two flags are independent: a pickup with both gives a charge and a boost, and one with
    // neither simply returns to its pool.
    if (isTnt) {
        if (CurrencyController* currency = CurrencyController::instance.get()) currency->IncrementTnt();
    }
    if (isBoost) {
        if (UpgradeBaseController* upgrades = UpgradeBaseController::instance.get()) upgrades->StartBoost();
    }
    ReturnToOwnPool(*this, pool.get(), LOG_TAG);
}

// ---- Rotateme ----

void Rotateme::Reflect(platform::TypeBuilder<Rotateme>& type) {
    type.Field("SpinRight", &Rotateme::SpinRight).Field("SpinSpeed", &Rotateme::SpinSpeed);
}

VELM_DEFINE_TYPE(Rotateme, "Rotateme")

void Rotateme::OnUpdate() {
    const float direction = SpinRight ? 1.0f : -1.0f;
    // The turn is about the object's own up axis, in degrees per second: a SpinSpeed of 90 takes
    // four seconds for a full turn.
    transform().Rotate(platform::Vector3::up, direction * SpinSpeed * platform::Time::deltaTime(),
                       platform::Space::Self);
}
