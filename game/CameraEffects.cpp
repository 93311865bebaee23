/*
 * Holds three camera components that do not call one another. The first shakes the camera by
 * setting the gains of a noise channel, which decay on each update, and matches the fog to the
 * main camera on waking. The second moves a rig along z after its target until the miner passes a
 * stopping point, then eases it to a fixed spot. The third follows a target's position and angles
 * axis by axis, each axis with its own smoothing, in the update step chosen by its settings.
 */
#include "game/CameraEffects.h"

#include <cmath>
#include <string>

#include "framework/util/MathHelper.h"
#include "game/Lookup.h"
#include "platform/camera/Camera.h"
#include "platform/camera/RenderSettings.h"
#include "platform/core/Log.h"
#include "platform/math/Mathf.h"
#include "platform/math/Quaternion.h"
#include "platform/scene/Time.h"

using platform::Log;
using platform::Mathf;
using platform::Vector3;

// ---------------------------------------------------------------------------------------------
// CameraController

void CameraController::Reflect(platform::TypeBuilder<CameraController>& type) {
    type.Field("_shakeAmp", &CameraController::_shakeAmp)
        .Field("_shakeFreq", &CameraController::_shakeFreq)
        .Field("_noiseDampSpeed", &CameraController::_noiseDampSpeed)
        .Field("_virtualCamera", &CameraController::_virtualCamera)
        .Field("_cameraFocusPoint", &CameraController::_cameraFocusPoint)
        .Field("_noise", &CameraController::_noise);
}

VELM_DEFINE_TYPE(CameraController, "CameraController")

CameraController* CameraController::_pInstance() {
    return _instance.get();
}

void CameraController::_pInstance(CameraController* value) {
    _instance = value;
}

void CameraController::Shake() {
    SetNoise(_shakeAmp, _shakeFreq, _noiseDampSpeed);
}

void CameraController::Shake(float amp, float freq, float dampenSpeed) {
    SetNoise(amp, freq, dampenSpeed);
}

// Replaces the current gains instead of adding to them, so a weak shake started during a strong
// one lowers it.
void CameraController::SetNoise(float amp, float freq, float dampenSpeed) {
    // The damping stays in force for later default shakes.
    _noiseDampSpeed = dampenSpeed;
    platform::PerlinNoiseChannel* noise = _noise.get();
    if (noise == nullptr) {
        Log::Error(LOG_TAG, "No noise channel to shake on '" + sceneObject().name() + "'", this);
        return;
    }
    noise->amplitudeGain = amp;
    noise->frequencyGain = freq;
}

void CameraController::OnAwake() {
    // A controller that wakes later takes over as the instance.
    _pInstance(this);
    // The virtual camera's own channel replaces one set in the scene, which therefore counts only
    // when no virtual camera is set.
    if (platform::VirtualCamera* virtualCamera = _virtualCamera.get())
        _noise = virtualCamera->GetNoise();
    else
        Log::Error(LOG_TAG, "No virtual camera set on '" + sceneObject().name() + "'", this);
    if (!_noise)
        Log::Error(LOG_TAG, "No noise channel for '" + sceneObject().name() + "'; shakes are skipped", this);
    MatchFogToMainCamera();
}

void CameraController::MatchFogToMainCamera() {
    platform::Camera* mainCamera = platform::Camera::main();
    if (mainCamera == nullptr) {
        Log::Error(LOG_TAG, "No main camera to match the fog to", this);
        return;
    }
    // Fog becomes complete exactly at the far clip plane and the background takes the fog's
    // colour, so distant shapes blend into it instead of being visibly cut off.
    const float farClip = mainCamera->farClipPlane();
    platform::RenderSettings::fogEndDistance(farClip);
    platform::RenderSettings::fogStartDistance(farClip - FOG_START_BEFORE_FAR_CLIP);
    mainCamera->backgroundColor(platform::RenderSettings::fogColor());
}

// Takes off the share _noiseDampSpeed * dt: a gain of 2 with speed 5 and a step of 0.02 loses a
// tenth and becomes 1.8. Such a decay only creeps towards zero, so a gain below NOISE_ZERO_BELOW
// is cut to 0 to end the shake.
float CameraController::DampedGain(float gain, float dt) const {
    // The negated test also returns NaN as it is, along with zero and negative gains.
    if (!(gain > 0)) return gain;
    gain = Mathf::Lerp(gain, 0.0f, _noiseDampSpeed * dt);
    return gain < NOISE_ZERO_BELOW ? 0.0f : gain;
}

void CameraController::OnUpdate() {
    platform::PerlinNoiseChannel* noise = _noise.get();
    if (noise == nullptr) return;
    const float dt = platform::Time::deltaTime();
    // Amplitude and frequency decay by the same rule, so a shake slows down as it weakens.
    noise->amplitudeGain = DampedGain(noise->amplitudeGain, dt);
    noise->frequencyGain = DampedGain(noise->frequencyGain, dt);
}

// ---------------------------------------------------------------------------------------------
// CamFollow

void CamFollow::Reflect(platform::TypeBuilder<CamFollow>& type) {
    type.Field("distancemax", &CamFollow::distancemax)
        .Field("speed", &CamFollow::speed)
        .Field("_target", &CamFollow::_target)
        .Field("_stoppingPoint", &CamFollow::_stoppingPoint)
        .Field("_stopStarePoint", &CamFollow::_stopStarePoint)
        .Field("_distanceMaxSqr", &CamFollow::_distanceMaxSqr);
}

VELM_DEFINE_TYPE(CamFollow, "CamFollow")

void CamFollow::OnAwake() {
    // Squared once so that OnUpdate can compare distances without a square root. This overwrites
    // any value loaded for the field, and a later change to distancemax does not reach it.
    _distanceMaxSqr = distancemax * distancemax;
}

void CamFollow::OnUpdate() {
    if (!_target || !_stoppingPoint || !_stopStarePoint) {
        Log::Error(LOG_TAG,
                   "'" + sceneObject().name() +
                       "' needs a target, a stopping point and a stop stare point; it stops following",
                   this);
        // Disabling the component keeps the error from being logged again on each update.
        enabled(false);
        return;
    }
    const platform::Transform* miner =
        MinerTransform(_warnedNoMiner, LOG_TAG, "No miner to follow yet", *this);
    // A missing miner only means waiting: the component stays enabled and looks again on the next
    // update.
    if (miner == nullptr) return;
    platform::Transform& rig = transform();
    const Vector3 position = rig.position();
    // The share of the remaining way covered in this step: speed 2 with a step of 0.02 gives 0.04,
    // so the rig slows as it gets near.
    const float t = speed * platform::Time::deltaTime();
    // Progress runs towards smaller z, so the miner has arrived once its z is no greater than the
    // stopping point's. The test is repeated on each update, so following resumes if the miner
    // goes back.
    if (miner->position().z <= _stoppingPoint->position().z) {
        // Here all three axes ease to the stare point, whereas following changes only z.
        rig.position(Vector3::Lerp(position, _stopStarePoint->position(), t));
        return;
    }
    const Vector3 target = _target->position();
    const float dx = position.x - target.x;
    const float dz = position.z - target.z;
    // Distance counts x and z, but only z is corrected. With a maximum of 3, offsets of 2 in x and
    // 4 in z give 4 + 16 = 20, more than 9, so z closes in. Within the limit the rig rests.
    if (dx * dx + dz * dz > _distanceMaxSqr)
        rig.position(Vector3::Lerp(position, Vector3(position.x, position.y, target.z), t));
}

// ---------------------------------------------------------------------------------------------
// SmoothedTransform

void SmoothedTransform::Reflect(platform::TypeBuilder<SmoothedTransform>& type) {
    type.Field("_targetTransform", &SmoothedTransform::_targetTransform)
        .Field("_updateType", &SmoothedTransform::_updateType)
        .Field("_smoothingSpecPosX", &SmoothedTransform::_smoothingSpecPosX)
        .Field("_smoothingSpecPosY", &SmoothedTransform::_smoothingSpecPosY)
        .Field("_smoothingSpecPosZ", &SmoothedTransform::_smoothingSpecPosZ)
        .Field("_smoothingSpecRotX", &SmoothedTransform::_smoothingSpecRotX)
        .Field("_smoothingSpecRotY", &SmoothedTransform::_smoothingSpecRotY)
        .Field("_smoothingSpecRotZ", &SmoothedTransform::_smoothingSpecRotZ);
}

VELM_DEFINE_TYPE(SmoothedTransform, "SmoothedTransform")

void SmoothedTransform::SetTarget(platform::Transform* newTarget) {
    const platform::Ref<platform::Transform> next(newTarget);
    // Setting the same target again changes nothing, so it does not re-arm the missing-target
    // warning, which is otherwise given once.
    if (next == _targetTransform) return;
    _targetTransform = next;
    _reportedNoTarget = false;
}

void SmoothedTransform::Smooth(float dt) {
    const platform::Transform* target = _targetTransform.get();
    if (target == nullptr) {
        if (!_reportedNoTarget) {
            _reportedNoTarget = true;
            Log::Warning(LOG_TAG, "'" + sceneObject().name() + "' has no target to follow", this);
        }
        return;
    }
    platform::Transform& own = transform();
    // All values are read before the writes below, since moving this transform would also move a
    // target that sits beneath it in the hierarchy.
    const Vector3 targetPosition = target->position();
    const Vector3 targetAngles = target->eulerAngles();
    const Vector3 position = own.position();
    const Vector3 angles = own.eulerAngles();
    const auto linear = [dt](float current, float wanted, const SmoothingSpec& smoothing) {
        return SmoothLinear(current, wanted, smoothing._type, smoothing._param, dt);
    };
    const auto angular = [dt](float current, float wanted, const SmoothingSpec& smoothing) {
        return SmoothAngular(current, wanted, smoothing._type, smoothing._param, dt);
    };
    own.position(Vector3(linear(position.x, targetPosition.x, _smoothingSpecPosX),
                         linear(position.y, targetPosition.y, _smoothingSpecPosY),
                         linear(position.z, targetPosition.z, _smoothingSpecPosZ)));
    // Each angle takes its own shorter way round, so the combined turn need not be the shortest
    // single rotation.
    own.eulerAngles(Vector3(angular(angles.x, targetAngles.x, _smoothingSpecRotX),
                            angular(angles.y, targetAngles.y, _smoothingSpecRotY),
                            angular(angles.z, targetAngles.z, _smoothingSpecRotZ)));
}

float SmoothedTransform::SmoothLinear(float valueCurrent, float valueTarget, ESmoothingType smoothType,
                                      float smoothParam, float dt) {
    switch (smoothType) {
        case ESmoothingType::IGNORE:
            return valueCurrent;
        case ESmoothingType::NO_SMOOTH:
            return valueTarget;
        // With 0.1, a value of 10 heading for 20 goes to 11 and then 11.9. The speed therefore
        // depends on how often steps run, as dt is not used.
        case ESmoothingType::EXP:
            // A fixed share per step, whatever the step's length.
            return valueCurrent - (valueCurrent - valueTarget) * smoothParam;
        case ESmoothingType::LAMBDA:
            // `smoothParam` is a half-life in seconds.
            return MathHelper::LambdaApproach(valueCurrent, valueTarget, smoothParam, dt);
    }
    // Reached only by a value that none of the cases names; it leaves the current value alone,
    // like IGNORE.
    return valueCurrent;
}

// Smooths the signed gap towards zero and adds the target back, so a turn crosses 0/360 the short
// way. From 350 to 10 the gap of 340 wraps to -20; EXP with 0.5 leaves -10, and the result is 0.
float SmoothedTransform::SmoothAngular(float valueCurrent, float valueTarget, ESmoothingType smoothType,
                                       float smoothParam, float dt) {
    // fmod first keeps the wrap to at most one turn, so huge angles cannot stall the loops.
    float difference = std::fmod(valueCurrent - valueTarget, 360.0f);
    // A gap of exactly 180 or -180 is left as it is, so a half turn keeps its direction.
    while (difference > 180)
        difference -= 360;
    while (difference < -180)
        difference += 360;
    // The sum is not wrapped back into 0 to 360: with IGNORE, a current angle of 350 and a target
    // of 10 give -10, the same direction.
    return SmoothLinear(difference, 0, smoothType, smoothParam, dt) + valueTarget;
}

// The three update hooks test the same setting, so at most one of them does the smoothing and no
// step is applied twice.
void SmoothedTransform::OnUpdate() {
    if (_updateType == VelmEngine::EUpdateType::UPDATE) Smooth(platform::Time::deltaTime());
}

void SmoothedTransform::OnFixedUpdate() {
    // Fixed steps have their own length, so this hook passes that instead of the frame's.
    if (_updateType == VelmEngine::EUpdateType::FIXED_UPDATE) Smooth(platform::Time::fixedDeltaTime());
}

void SmoothedTransform::OnLateUpdate() {
    if (_updateType == VelmEngine::EUpdateType::LATE_UPDATE) Smooth(platform::Time::deltaTime());
}
