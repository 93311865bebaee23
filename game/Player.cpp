/*
 * Drives the miner each frame: pointer input becomes a drag direction and angle, and the
 * detector's list of nearby rocks becomes a target, which together decide heading and swinging.
 * The frame update only stores these results; the physics step then applies them as force and
 * rotation on the rigidbody. Damage comes back through two small relays, one called by the swing
 * animation and one by the pickaxe's trigger, and the boost state decides which of them counts.
 * The detector keeps its list current through trigger events and each rock's destroyed event.
 * Controllers of other systems are reached through static instances and checked for null before
 * use.
 */
#include "game/Player.h"

#include <algorithm>
#include <string>

#include "game/Currency.h"
#include "game/Levels.h"
#include "game/Rocks.h"
#include "game/Upgrades.h"
#include "platform/core/Delegate.h"
#include "platform/core/Log.h"
#include "platform/device/Screen.h"
#include "platform/input/Input.h"
#include "platform/math/Mathf.h"
#include "platform/math/Quaternion.h"
#include "platform/random/Random.h"
#include "platform/scene/Time.h"

namespace {

using platform::Log;
using platform::Mathf;
using platform::Vector2;
using platform::Vector3;

// Headings are kept with this factor so that they match the tuned turning of the scenes.
constexpr float RADIANS_TO_DEGREES = 57.29578f;
// The strict comparison below lets the first rock in the list win among equals.
constexpr float LOWEST_SCORE = -3.4028235e38f;
// Compared with the state playing on animator layer 0, so it must equal that state's name or
// boosted contacts deal no damage.
constexpr const char* BIG_HIT_STATE = "BigHit";

// Adding and removing both build the handler here, so that a removal names the same object and
// method as the earlier subscription.
platform::Delegate<void(RockMaster*)> DestroyedHandler(RockDetector* detector) {
    return platform::Bind(detector, &RockDetector::Rock_OnDestroyed);
}

}  // namespace

// The input lock, the two report flags and the static instance are not registered here, while
// run-time values such as the target and the drag state are.
void PlayerController::Reflect(platform::TypeBuilder<PlayerController>& type) {
    type.Field("_upgradeArea", &PlayerController::_upgradeArea)
        .Field("_touchCurrentPos", &PlayerController::_touchCurrentPos)
        .Field("_touchStartPos", &PlayerController::_touchStartPos)
        .Field("speed", &PlayerController::speed)
        .Field("AnimController", &PlayerController::AnimController)
        .Field("_movementIndicator", &PlayerController::_movementIndicator)
        .Field("_homingPoint", &PlayerController::_homingPoint)
        .Field("_turnSpeed", &PlayerController::_turnSpeed)
        .Field("_rockDetector", &PlayerController::_rockDetector)
        .Field("_targetRock", &PlayerController::_targetRock)
        .Field("_rigidbody", &PlayerController::_rigidbody)
        .Field("_isDragging", &PlayerController::_isDragging)
        .Field("_dragDirection", &PlayerController::_dragDirection)
        .Field("_dragAngle", &PlayerController::_dragAngle)
        .Field("_canAttackTargetRock", &PlayerController::_canAttackTargetRock)
        .Field("_screenDragDistanceThresholdSqr", &PlayerController::_screenDragDistanceThresholdSqr)
        .Field("_targetAngle", &PlayerController::_targetAngle);
}

VELM_DEFINE_TYPE(PlayerController, "PlayerController")

const int PlayerController::ANIMATOR_ID_Speed = platform::Animator::StringToHash("Speed");
const int PlayerController::ANIMATOR_ID_Attack = platform::Animator::StringToHash("Attack");
const int PlayerController::ANIMATOR_ID_SuperAttack = platform::Animator::StringToHash("SuperAttack");

// Null until a miner has awakened and again after the registered one is destroyed, so callers must
// check it.
PlayerController* PlayerController::_pInstance() {
    return _instance.get();
}

void PlayerController::_pInstance(PlayerController* value) {
    _instance = platform::Ref<PlayerController>(value);
}

// Counts as not boosting when the upgrade controller is missing, which leaves steering and
// animation in their normal mode.
bool PlayerController::IsBoosting() {
    const UpgradeBaseController* upgrades = UpgradeBaseController::instance.get();
    return upgrades != nullptr && upgrades->_pIsBoosting();
}

void PlayerController::SetMovementIndicatorVisible(bool visible) {
    if (platform::SceneObject* indicator = _movementIndicator.get()) indicator->SetActive(visible);
}

// Reached from the animation relay. The damage goes to the target last chosen by UpdateTargetRock,
// not to whatever the pickaxe touches; without a target the swing does nothing.
void PlayerController::OnPickaxeSwing() {
    UpgradeBaseController* upgrades = UpgradeBaseController::instance.get();
    if (upgrades == nullptr) {
        Log::Error(LOG_TAG, "No UpgradeBaseController instance: the swing deals no damage", this);
        return;
    }
    // During a boost the pickaxe's own contacts deal the damage instead.
    if (upgrades->_pIsBoosting()) return;
    if (RockMaster* rock = _targetRock.get()) rock->ImpactWithDamage(upgrades->GetPlayerCurrentDamage());
}

void PlayerController::OnPickaxeCollideWithRock(RockMaster* rock) {
    if (rock == nullptr) return;
    UpgradeBaseController* upgrades = UpgradeBaseController::instance.get();
    if (upgrades == nullptr || !upgrades->_pIsBoosting()) return;
    platform::Animator* animator = AnimController.get();
    // The pickaxe's volume can touch rocks at other moments too, so a contact counts only while
    // the big hit is playing.
    if (animator == nullptr || !animator->GetCurrentAnimatorStateInfo(0).IsName(BIG_HIT_STATE)) return;
    rock->ImpactWithDamage(upgrades->GetBoostDamage());
}

// Every early return comes before the charge is paid for, so a refused throw costs nothing. The
// count is the size of the volley and is independent of how many charges are carried.
void PlayerController::ThrowTnt(int count, float spread) {
    CurrencyController* currency = CurrencyController::instance.get();
    if (currency == nullptr) {
        Log::Error(LOG_TAG, "No CurrencyController instance: no TNT is thrown", this);
        return;
    }
    if (currency->_tntCarried <= 0) return;
    // Spending a carried charge on a volley that cannot be thrown would lose it.
    if (count <= 0) {
        Log::Warning(
            LOG_TAG,
            "A volley of " + std::to_string(count) + " charges throws nothing; the carried charge is kept",
            this);
        return;
    }
    TnTSpawner* spawner = TnTSpawner::instance.get();
    if (spawner == nullptr) {
        Log::Error(LOG_TAG, "No TnTSpawner instance: no TNT is thrown", this);
        return;
    }

    // With a spread of 4 and 3 charges, the half is 2 and the sideways values are -2, 0 and 2.
    // Each is then scaled by its own jitter of 0.8 to 1.2, so the outer ones end between 1.6 and
    // 2.4 from the middle.
    const float halfSpread = spread * 0.5f;
    platform::Transform& miner = transform();
    for (int i = 0; i < count; ++i) {
        TntController* charge = spawner->GetThrowableTnt();
        if (charge == nullptr) {
            Log::Warning(LOG_TAG,
                         "Charge " + std::to_string(i + 1) + " of " + std::to_string(count) +
                             " could not be drawn; the volley goes on without it",
                         this);
            // The sideways slot depends on the loop index, so a skipped charge leaves a gap in the
            // fan and the others keep their places.
            continue;
        }
        // The offset is in the miner's frame, so the charge appears 1.5 up and 0.3 ahead whichever
        // way the miner faces.
        charge->transform().position(miner.TransformPoint(Vector3(0, TNT_SPAWN_HEIGHT, TNT_SPAWN_FORWARD)));

        const float sideJitter = platform::Random::Range(TNT_THROW_JITTER_MIN, TNT_THROW_JITTER_MAX);
        // The charges fan out evenly from the left edge of the spread (a single one takes the edge).
        const float side =
            Mathf::Lerp(-halfSpread, halfSpread,
                        Mathf::InverseLerp(0.0f, static_cast<float>(count - 1), static_cast<float>(i)));
        const float upJitter = platform::Random::Range(TNT_THROW_JITTER_MIN, TNT_THROW_JITTER_MAX);
        const float forwardJitter = platform::Random::Range(TNT_THROW_JITTER_MIN, TNT_THROW_JITTER_MAX);
        // Jitter gives 8 to 12 upwards and 4 to 6 forwards, drawn separately for each axis and
        // charge. The vector is turned from the miner's frame into the world's before the throw.
        charge->Throw(miner.TransformDirection(
            Vector3(sideJitter * side, upJitter * TNT_THROW_UP, forwardJitter * TNT_THROW_FORWARD)));
    }
    // One carried charge pays for the whole volley.
    currency->DecrementTnt();
}

void PlayerController::OnAwake() {
    platform::Application::targetFrameRate(TARGET_FRAME_RATE);
    // The miner that awakes last becomes the shared instance, replacing an earlier one.
    _pInstance(this);
    _rigidbody = platform::Ref<platform::Rigidbody>(GetComponent<platform::Rigidbody>());
    if (!_rigidbody) {
        Log::Error(LOG_TAG,
                   "No Rigidbody on " + sceneObject().name() + ": the miner can neither move nor turn", this);
        // Marks the problem as told, so OnFixedUpdate does not log it a second time.
        _reportedNoRigidbody = true;
    }
    const float smallerSide =
        static_cast<float>(std::min(platform::Screen::width(), platform::Screen::height()));
    // On a 1080 by 1920 screen this is 1080 * 0.025 = 27 pixels, stored as 729. Keeping the square
    // lets UpdateInput compare without a square root. It is computed once, so a later change of
    // resolution does not alter it.
    const float threshold = smallerSide * DRAG_DISTANCE_THRESHOLD_PERCENT_SCREEN_WIDTH;
    _screenDragDistanceThresholdSqr = threshold * threshold;
    SetMovementIndicatorVisible(false);
}

// The order matters: heading needs this frame's drag and target, and the animator needs the attack
// flag that the heading step sets. Running them otherwise would act on values one frame old.
void PlayerController::OnUpdate() {
    UpdateInput();
    UpdateDeposit();
    UpdateTargetRock();
    UpdateAttackAndHeading();
    UpdateAnimator();
}

void PlayerController::OnFixedUpdate() {
    platform::Rigidbody* body = _rigidbody.get();
    if (body == nullptr) {
        if (!_reportedNoRigidbody) {
            Log::Error(LOG_TAG, "The miner's Rigidbody is gone: it can neither move nor turn", this);
            _reportedNoRigidbody = true;
        }
        return;
    }
    // The direction has unit length, so the force depends on speed alone and not on how far the
    // finger has moved.
    if (_isDragging) body->AddForce(_dragDirection * speed);
    // Runs without a drag as well, so a standing miner still turns towards its target. Turn uses
    // the rigidbody unchecked and relies on the null test above.
    Turn();
}

void PlayerController::Turn() {
    const float currentY = transform().eulerAngles().y;
    // With a step of 0.02 s and a turn speed of 10, t is 0.2, so each step covers a fifth of the
    // remaining angle and the turn slows as it closes in. The clamp prevents overshooting when the
    // product exceeds 1.
    const float t = Mathf::Clamp01(platform::Time::fixedDeltaTime() * _turnSpeed);
    // The current angle and the Atan2 result may lie in different ranges, so the angles are
    // blended the short way round: from 350 towards 10 with t at 0.2 gives 354, not a swing back
    // through 180.
    const float newY = Mathf::LerpAngle(currentY, _targetAngle, t);
    _rigidbody->MoveRotation(platform::Quaternion::Euler(0, newY, 0));
}

void PlayerController::OnDestroyed() {
    // A newer miner may already have registered itself; clearing without this test would remove
    // that one.
    if (_instance.get() == this) _instance.Reset();
}

// The press is handled before the hold, so the start point is already fresh when the displacement
// is measured in the same frame.
void PlayerController::UpdateInput() {
    if (!_inputLocked && platform::Input::GetPointerDown()) {
        _touchStartPos = platform::Input::pointerPosition();
        SetMovementIndicatorVisible(true);
    }
    if (!_inputLocked && platform::Input::GetPointer()) {
        _touchCurrentPos = platform::Input::pointerPosition();
        // Always from the press point: the drag is a virtual joystick centred where it began.
        const Vector2 displacement = _touchCurrentPos - _touchStartPos;
        const float distanceSqr = displacement.sqrMagnitude();
        // No direction can be taken from a zero displacement, so the previous direction and angle
        // stay.
        if (distanceSqr > 0) {
            _dragDirection = Vector3(displacement.x, 0, displacement.y).normalized();
            // Measured from straight up, clockwise: a drag of (50, 0) gives 90 degrees and (0, 50)
            // gives 0. The angle is updated even below the drag threshold, so a small movement can
            // turn the miner without moving it.
            _dragAngle = Mathf::Atan2(displacement.x, displacement.y) * RADIANS_TO_DEGREES;
            // Once set, the drag lasts until release or lock, even if the finger returns close to
            // the press point.
            if (!_isDragging && distanceSqr > _screenDragDistanceThresholdSqr) _isDragging = true;
        }
    }
    // Locking the input ends a running drag just as a release does. The last angle is kept, so a
    // miner without a target holds its heading.
    if (_inputLocked || platform::Input::GetPointerUp()) {
        _isDragging = false;
        SetMovementIndicatorVisible(false);
    }
}

void PlayerController::UpdateDeposit() {
    // Nothing to deposit into until a level with a forge is loaded.
    const PlayersBase* base = LevelController::CurrentBase();
    const platform::Transform* forge = base != nullptr ? base->_pForgeBurnPoint() : nullptr;
    if (forge == nullptr) return;

    const float reachSqr = DISTANCE_FROM_FORGERY_TO_DEPOSIT_GEMS * DISTANCE_FROM_FORGERY_TO_DEPOSIT_GEMS;
    // Squares are compared, 100 for a reach of 10; at exactly that distance nothing is deposited.
    if ((transform().position() - forge->position()).sqrMagnitude() >= reachSqr) return;
    CurrencyController* currency = CurrencyController::instance.get();
    if (currency == nullptr) {
        if (!_reportedNoCurrency) {
            Log::Error(LOG_TAG, "No CurrencyController instance: carried ore cannot be deposited", this);
            _reportedNoCurrency = true;
        }
        return;
    }
    currency->UpdateDepositRocks();
}

void PlayerController::UpdateTargetRock() {
    const RockDetector* detector = _rockDetector.get();
    // Drops a target that has left the list, which also covers an empty list, since the next line
    // returns before a new one is chosen.
    if (detector == nullptr || !detector->Contains(_targetRock.get())) _targetRock.Reset();
    if (detector == nullptr || detector->_rocks().empty()) return;

    // The rock most nearly in front wins, however far or even behind.
    const Vector3 forward = transform().forward();
    const Vector3 position = transform().position();
    float bestScore = LOWEST_SCORE;
    RockMaster* best = nullptr;
    for (const platform::Ref<RockMaster>& entry : detector->_rocks()) {
        RockMaster* rock = entry.get();
        if (rock == nullptr) continue;
        // The dot product of two unit vectors is the cosine of the angle between them: 1 ahead, 0
        // beside, -1 behind. A rock 8 away at 10 degrees scores about 0.98 and beats one 2 away at
        // 60 degrees, which scores 0.5.
        const float score = Vector3::Dot(forward, (rock->transform().position() - position).normalized());
        if (score > bestScore) {
            bestScore = score;
            best = rock;
        }
    }
    // If the list holds only dead references, best is still null and the target is cleared.
    _targetRock = platform::Ref<RockMaster>(best);
}

void PlayerController::UpdateAttackAndHeading() {
    const RockMaster* target = _targetRock.get();
    // While dragging without a boost the miner walks where the finger points and does not swing.
    if (target == nullptr || (_isDragging && !IsBoosting())) {
        _canAttackTargetRock = false;
        _targetAngle = _dragAngle;
        return;
    }
    _canAttackTargetRock = true;
    const Vector3 toTarget = target->transform().position() - transform().position();
    // Uses x and z only, so a height difference does not affect the heading. A rock straight along
    // +x gives 90 degrees, matching the convention of the drag angle.
    _targetAngle = Mathf::Atan2(toTarget.x, toTarget.z) * RADIANS_TO_DEGREES;
}

void PlayerController::UpdateAnimator() {
    platform::Animator* animator = AnimController.get();
    if (animator == nullptr) return;
    const platform::Rigidbody* body = _rigidbody.get();
    animator->SetFloat(ANIMATOR_ID_Speed, body != nullptr ? body->velocity().magnitude() : 0.0f);
    animator->SetBool(ANIMATOR_ID_Attack, _canAttackTargetRock);
    // Set only together with the attack flag, so a boost without a target does not start the big
    // swing.
    animator->SetBool(ANIMATOR_ID_SuperAttack, _canAttackTargetRock && IsBoosting());
}

void RockDetector::Reflect(platform::TypeBuilder<RockDetector>&) {}

VELM_DEFINE_TYPE(RockDetector, "RockDetector")

bool RockDetector::Contains(const RockMaster* rock) const {
    if (rock == nullptr) return false;
    return std::any_of(_rockList.begin(), _rockList.end(),
                       [rock](const platform::Ref<RockMaster>& entry) { return entry.get() == rock; });
}

void RockDetector::AddRock(RockMaster* rock) {
    // Refusing duplicates keeps one list entry and one subscription per rock, even if several of
    // its colliders enter.
    if (rock == nullptr || Contains(rock)) return;
    // Dead entries are dropped only on an add, so until then the list may hold null references and
    // its readers must skip them.
    ForgetDeadRocks();
    rock->_onDestroyed().Add(DestroyedHandler(this));
    _rockList.emplace_back(rock);
}

void RockDetector::RemoveRock(RockMaster* rock) {
    if (rock == nullptr) return;
    const auto it =
        std::find_if(_rockList.begin(), _rockList.end(),
                     [rock](const platform::Ref<RockMaster>& entry) { return entry.get() == rock; });
    // An unlisted rock is normal here, for instance one that broke and was removed before its exit
    // arrived.
    if (it == _rockList.end()) return;
    // Without this, a rock that leaves and enters again would be subscribed twice.
    rock->_onDestroyed().Remove(DestroyedHandler(this));
    _rockList.erase(it);
}

void RockDetector::Rock_OnDestroyed(RockMaster* rock) {
    // A broken rock leaves at once, though it is still inside the volume.
    RemoveRock(rock);
}

void RockDetector::ForgetDeadRocks() {
    std::erase_if(_rockList, [](const platform::Ref<RockMaster>& entry) { return !entry; });
}

void RockDetector::OnTriggerEnter(platform::Collider& other) {
    // The lookup gives null for objects that are not rocks, and AddRock ignores null.
    AddRock(other.sceneObject().GetComponent<RockMaster>());
}

void RockDetector::OnTriggerExit(platform::Collider& other) {
    RemoveRock(other.sceneObject().GetComponent<RockMaster>());
}

void RockDetector::OnDestroyed() {
    // Rocks may outlive the detector, so its handlers are taken off them first; otherwise a rock
    // breaking later would call into a destroyed object.
    for (const platform::Ref<RockMaster>& entry : _rockList)
        if (RockMaster* rock = entry.get()) rock->_onDestroyed().Remove(DestroyedHandler(this));
    _rockList.clear();
}

void InformPlayerOfAttack::Reflect(platform::TypeBuilder<InformPlayerOfAttack>& type) {
    // The method is registered by name for the animation event, so renaming the string would break
    // the link to the swing.
    type.Field("_playerController", &InformPlayerOfAttack::_playerController)
        .Method("attack", &InformPlayerOfAttack::attack);
}

VELM_DEFINE_TYPE(InformPlayerOfAttack, "InformPlayerOfAttack")

void InformPlayerOfAttack::attack() {
    if (PlayerController* controller = _playerController.get()) {
        controller->OnPickaxeSwing();
        return;
    }
    platform::Log::Error(
        LOG_TAG, "No PlayerController on " + sceneObject().name() + " or above it: the swing deals no damage",
        this);
}

void InformPlayerOfAttack::OnAwake() {
    // The relay sits on the animated model, so the controller is searched for upwards and kept for
    // later swings.
    _playerController = platform::Ref<PlayerController>(GetComponentInParent<PlayerController>());
}

void Pickaxecollider::Reflect(platform::TypeBuilder<Pickaxecollider>&) {}

VELM_DEFINE_TYPE(Pickaxecollider, "Pickaxecollider")

void Pickaxecollider::OnTriggerEnter(platform::Collider& other) {
    // The cheap tag test comes first, so the component lookup runs only for objects tagged as
    // rocks.
    if (!other.sceneObject().CompareTag(RockMaster::TAG)) return;
    RockMaster* rock = other.sceneObject().GetComponent<RockMaster>();
    PlayerController* player = PlayerController::_pInstance();
    if (rock == nullptr || player == nullptr) return;
    // Contacts are forwarded whether or not a boost is on; the controller decides if they deal
    // damage.
    player->OnPickaxeCollideWithRock(rock);
}
