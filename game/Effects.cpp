#include "game/Effects.h"

#include <cmath>
#include <string>
#include <utility>

#include "framework/util/MathHelper.h"
#include "game/Player.h"
#include "platform/camera/Camera.h"
#include "platform/camera/RenderSettings.h"
#include "platform/core/Log.h"
#include "platform/device/Screen.h"
#include "platform/math/Mathf.h"
#include "platform/math/Quaternion.h"
#include "platform/random/Random.h"
#include "platform/scene/Time.h"
#include "platform/scene/World.h"
#include "platform/text/ValueText.h"

using platform::Log;
using platform::Mathf;
using platform::Vector3;

namespace {

// The miner's transform, or null while there is no miner; tag + warning is logged the first
// time `warned` finds it missing.
const platform::Transform* MinerTransform(bool& warned, const char* tag, const char* warning,
                                          const platform::Component& context) {
    if (const PlayerController* miner = PlayerController::_pInstance()) return &miner->transform();
    if (!warned) {
        warned = true;
        Log::Warning(std::string(tag) + warning, &context);
    }
    return nullptr;
}

}  // namespace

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

void CameraController::SetNoise(float amp, float freq, float dampenSpeed) {
    // The damping stays in force for later default shakes.
    _noiseDampSpeed = dampenSpeed;
    platform::PerlinNoiseChannel* noise = _noise.get();
    if (noise == nullptr) {
        Log::Error(std::string(LOG_TAG) + "No noise channel to shake on '" + gameObject().name() + "'", this);
        return;
    }
    noise->amplitudeGain = amp;
    noise->frequencyGain = freq;
}

void CameraController::OnAwake() {
    _pInstance(this);
    if (platform::VirtualCamera* virtualCamera = _virtualCamera.get())
        _noise = virtualCamera->GetNoise();
    else
        Log::Error(std::string(LOG_TAG) + "No virtual camera set on '" + gameObject().name() + "'", this);
    if (!_noise)
        Log::Error(
            std::string(LOG_TAG) + "No noise channel for '" + gameObject().name() + "'; shakes are skipped",
            this);
    MatchFogToMainCamera();
}

void CameraController::MatchFogToMainCamera() {
    platform::Camera* mainCamera = platform::Camera::main();
    if (mainCamera == nullptr) {
        Log::Error(std::string(LOG_TAG) + "No main camera to match the fog to", this);
        return;
    }
    const float farClip = mainCamera->farClipPlane();
    platform::RenderSettings::fogEndDistance(farClip);
    platform::RenderSettings::fogStartDistance(farClip - FOG_START_BEFORE_FAR_CLIP);
    mainCamera->backgroundColor(platform::RenderSettings::fogColor());
}

float CameraController::DampedGain(float gain, float dt) const {
    if (!(gain > 0)) return gain;
    gain = Mathf::Lerp(gain, 0.0f, _noiseDampSpeed * dt);
    return gain < NOISE_ZERO_BELOW ? 0.0f : gain;
}

void CameraController::OnUpdate() {
    platform::PerlinNoiseChannel* noise = _noise.get();
    if (noise == nullptr) return;
    const float dt = platform::Time::deltaTime();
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
    _distanceMaxSqr = distancemax * distancemax;
}

void CamFollow::OnUpdate() {
    if (!_target || !_stoppingPoint || !_stopStarePoint) {
        Log::Error(std::string(LOG_TAG) + "'" + gameObject().name() +
                       "' needs a target, a stopping point and a stop stare point; it stops following",
                   this);
        enabled(false);
        return;
    }
    const platform::Transform* miner =
        MinerTransform(_warnedNoMiner, LOG_TAG, "No miner to follow yet", *this);
    if (miner == nullptr) return;
    platform::Transform& rig = transform();
    const Vector3 position = rig.position();
    const float t = speed * platform::Time::deltaTime();
    if (miner->position().z <= _stoppingPoint->position().z) {
        rig.position(Vector3::Lerp(position, _stopStarePoint->position(), t));
        return;
    }
    const Vector3 target = _target->position();
    const float dx = position.x - target.x;
    const float dz = position.z - target.z;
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
    if (next == _targetTransform) return;
    _targetTransform = next;
    _reportedNoTarget = false;
}

void SmoothedTransform::Smooth(float dt) {
    const platform::Transform* target = _targetTransform.get();
    if (target == nullptr) {
        if (!_reportedNoTarget) {
            _reportedNoTarget = true;
            Log::Warning(std::string(LOG_TAG) + "'" + gameObject().name() + "' has no target to follow",
                         this);
        }
        return;
    }
    platform::Transform& own = transform();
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
        case ESmoothingType::EXP:
            // A fixed share per step, whatever the step's length.
            return valueCurrent - (valueCurrent - valueTarget) * smoothParam;
        case ESmoothingType::LAMBDA:
            // `smoothParam` is a half-life in seconds.
            return MathHelper::LambdaApproach(valueCurrent, valueTarget, smoothParam, dt);
    }
    return valueCurrent;
}

float SmoothedTransform::SmoothAngular(float valueCurrent, float valueTarget, ESmoothingType smoothType,
                                       float smoothParam, float dt) {
    // fmod first keeps the wrap to at most one turn, so huge angles cannot stall the loops.
    float difference = std::fmod(valueCurrent - valueTarget, 360.0f);
    while (difference > 180)
        difference -= 360;
    while (difference < -180)
        difference += 360;
    return SmoothLinear(difference, 0, smoothType, smoothParam, dt) + valueTarget;
}

void SmoothedTransform::OnUpdate() {
    if (_updateType == VelmEngine::EUpdateType::UPDATE) Smooth(platform::Time::deltaTime());
}

void SmoothedTransform::OnFixedUpdate() {
    if (_updateType == VelmEngine::EUpdateType::FIXED_UPDATE) Smooth(platform::Time::fixedDeltaTime());
}

void SmoothedTransform::OnLateUpdate() {
    if (_updateType == VelmEngine::EUpdateType::LATE_UPDATE) Smooth(platform::Time::deltaTime());
}

// ---------------------------------------------------------------------------------------------
// FXPool

void FXPool::Reflect(platform::TypeBuilder<FXPool>& type) {
    type.Field("_pool_Explosion", &FXPool::_pool_Explosion).Field("_floorY", &FXPool::_floorY);
}

VELM_DEFINE_TYPE(FXPool, "FXPool")

FXPool* FXPool::_pInstance() {
    return _instance.get();
}

void FXPool::_pInstance(FXPool* value) {
    _instance = value;
}

void FXPool::SpawnEffect(const platform::Vector3& position, eEffect type, bool snapToFloor) {
    PrefabPool* pool = nullptr;
    switch (type) {
        case eEffect::Explosion:
            pool = _pool_Explosion.get();
            break;
    }
    if (pool == nullptr) {
        Log::Error(std::string(LOG_TAG) + "No pool for the effect " + std::to_string(static_cast<int>(type)) +
                       " on '" + gameObject().name() + "'",
                   this);
        return;
    }
    const Vector3 at = snapToFloor ? Vector3(position.x, _floorY, position.z) : position;
    if (pool->AllocateFromPool(at, platform::Quaternion::identity, nullptr) == nullptr)
        Log::Error(std::string(LOG_TAG) + "The pool '" + pool->gameObject().name() +
                       "' gave no effect; this one is skipped",
                   this);
}

void FXPool::OnAwake() {
    _pInstance(this);
    if (const platform::SceneObject* floor = platform::World::Get().FindWithTag(FLOOR_TAG))
        _floorY = floor->transform().position().y;
    else
        Log::Warning(std::string(LOG_TAG) + "No object tagged '" + FLOOR_TAG + "'; effects snap to y " +
                         platform::ToText(_floorY),
                     this);
}

void FXPool::OnDestroyed() {
    // A newer pool that took over stays registered.
    if (_instance.get() == this) _instance.Reset();
}

// ---------------------------------------------------------------------------------------------
// SparkController

void SparkController::Reflect(platform::TypeBuilder<SparkController>& type) {
    type.Field("myPS", &SparkController::myPS).Field("mySmoke", &SparkController::mySmoke);
}

VELM_DEFINE_TYPE(SparkController, "SparkController")

void SparkController::PlayAnim() {
    if (platform::ParticleSystem* sparks = myPS.get())
        sparks->Play();
    else
        Log::Error(std::string(LOG_TAG) + "No spark particles on '" + gameObject().name() + "'", this);
}

void SparkController::PlaySmoke() {
    if (platform::ParticleSystem* smoke = mySmoke.get())
        smoke->Play();
    else
        Log::Error(std::string(LOG_TAG) + "No smoke particles on '" + gameObject().name() + "'", this);
}

void SparkController::OnStart() {
    if (!instance) instance = this;
}

// ---------------------------------------------------------------------------------------------
// AudioController

void AudioController::Reflect(platform::TypeBuilder<AudioController>& type) {
    type.Field("_backgroundMusic", &AudioController::_backgroundMusic)
        .Field("_playMineHit", &AudioController::_playMineHit)
        .Field("_test", &AudioController::_test)
        .Field("_audioSource", &AudioController::_audioSource);
}

VELM_DEFINE_TYPE(AudioController, "AudioController")

void AudioController::PlayOneShot(platform::AudioClip* clip, float volumeScale) {
    platform::AudioSource* source = _audioSource.get();
    if (source == nullptr) {
        Log::Error(std::string(LOG_TAG) + "No audio source to play on '" + gameObject().name() + "'", this);
        return;
    }
    source->PlayOneShot(clip, volumeScale);
    source->pitch(platform::Random::Range(MIN_PITCH, MAX_PITCH));
}

void AudioController::PlayMineHit() {
    PlayOneShot(_playMineHit.get(), 1);
}

void AudioController::OnAwake() {
    if (!instance) instance = this;
    _audioSource = GetComponent<platform::AudioSource>();
    if (!_audioSource)
        Log::Error(
            std::string(LOG_TAG) + "'" + gameObject().name() + "' has no audio source; sounds are skipped",
            this);
}

// ---------------------------------------------------------------------------------------------
// HideIfOutOfRange

void HideIfOutOfRange::Reflect(platform::TypeBuilder<HideIfOutOfRange>& type) {
    type.Field("_outOfRangeItem", &HideIfOutOfRange::_outOfRangeItem)
        .Field("_inRangeItem", &HideIfOutOfRange::_inRangeItem)
        .Field("_range", &HideIfOutOfRange::_range);
}

VELM_DEFINE_TYPE(HideIfOutOfRange, "HideIfOutOfRange")

void HideIfOutOfRange::_pIsInRange(bool value) {
    if (value == _isInRange) return;
    _isInRange = value;
    if (platform::SceneObject* inRange = _inRangeItem.get()) inRange->SetActive(value);
    if (platform::SceneObject* outOfRange = _outOfRangeItem.get()) outOfRange->SetActive(!value);
}

void HideIfOutOfRange::OnAwake() {
    // The same value as at the start: both items keep their scene state.
    _pIsInRange(false);
}

void HideIfOutOfRange::OnUpdate() {
    if (!_outOfRangeItem || !_inRangeItem) {
        Log::Error(
            std::string(LOG_TAG) + "'" + gameObject().name() + "' is missing an item to show; it stops",
            this);
        enabled(false);
        return;
    }
    const platform::Transform* miner =
        MinerTransform(_warnedNoMiner, LOG_TAG, "No miner to measure the range to yet", *this);
    if (miner == nullptr) return;
    _pIsInRange(Mathf::Abs(miner->position().z - transform().position().z) < _range);
}

// ---------------------------------------------------------------------------------------------
// ScalePopper

void ScalePopper::Reflect(platform::TypeBuilder<ScalePopper>& type) {
    type.Field("_popScale", &ScalePopper::_popScale)
        .Field("_popTime", &ScalePopper::_popTime)
        .Field("_unpopTime", &ScalePopper::_unpopTime)
        .Field("_popEasing", &ScalePopper::_popEasing)
        .Field("_unpopEasing", &ScalePopper::_unpopEasing)
        .Field("_baseScale", &ScalePopper::_baseScale)
        .Field("_currentScale", &ScalePopper::_currentScale)
        .Field("_popClock", &ScalePopper::_popClock)
        .Field("_isPopping", &ScalePopper::_isPopping);
}

VELM_DEFINE_TYPE(ScalePopper, "ScalePopper")

void ScalePopper::Pop(platform::SceneObject& obj, float popScale, float popTime, float unpopTime,
                      Easing::EaseType popEasing, Easing::EaseType unpopEasing, Action onEndPop) {
    ScalePopper& popper = obj.AddComponent<ScalePopper>();
    popper._popScale = popScale;
    popper._popTime = popTime;
    popper._unpopTime = unpopTime;
    popper._popEasing = popEasing;
    popper._unpopEasing = unpopEasing;
    const platform::Ref<ScalePopper> self(popper);
    popper.TriggerPop(Action([self, onEndPop = std::move(onEndPop)] {
        if (ScalePopper* done = self.get()) platform::Destroy(*done);
        if (onEndPop) onEndPop();
    }));
}

void ScalePopper::TriggerPop(Action onEnd) {
    _isPopping = true;
    _popClock = 0;
    if (!onEnd) return;
    if (!_onNextPopEnd) {
        _onNextPopEnd = std::move(onEnd);
        return;
    }
    // Both run, the earlier first, as a multicast action would.
    _onNextPopEnd = Action([first = std::move(_onNextPopEnd), second = std::move(onEnd)] {
        first();
        second();
    });
}

void ScalePopper::UpdatePop(float dt) {
    float factor = 1;
    if (_isPopping) {
        _popClock += dt;
        if (_popTime > _popClock) {
            factor = Easing::Ease(_popEasing, _popClock, _popTime, 1, _popScale);
        } else {
            const float unpopClock = _popClock - _popTime;
            factor = Easing::Ease(_unpopEasing, unpopClock, _unpopTime, _popScale, 1);
            // Past its time a curve may never come back to 1 (or reads NaN), so the time ends it too.
            if (!(factor > 1) || unpopClock >= _unpopTime) {
                _isPopping = false;
                if (_onNextPopEnd) {
                    const Action onEnd = std::move(_onNextPopEnd);
                    _onNextPopEnd = nullptr;
                    onEnd();
                }
            }
        }
        // The end action may have started the next pop.
        factor = _isPopping ? Mathf::Clamp(factor, 1.0f, _popScale) : 1;
    }
    _currentScale = factor;
    transform().localScale(_baseScale * factor);
}

void ScalePopper::OnAwake() {
    _baseScale = transform().localScale();
}

void ScalePopper::OnUpdate() {
    UpdatePop(platform::Time::deltaTime());
}

// ---------------------------------------------------------------------------------------------
// SetScreenSleepTimeout

void SetScreenSleepTimeout::Reflect(platform::TypeBuilder<SetScreenSleepTimeout>& type) {
    type.Field("_sleepTimeout", &SetScreenSleepTimeout::_sleepTimeout);
}

VELM_DEFINE_TYPE(SetScreenSleepTimeout, "SetScreenSleepTimeout")

void SetScreenSleepTimeout::OnAwake() {
    const int seconds = static_cast<int>(_sleepTimeout);
    // Other values are a number of seconds; only the two named negatives have a meaning.
    if (seconds < 0 && _sleepTimeout != ESleepTimeout::NEVER_SLEEP &&
        _sleepTimeout != ESleepTimeout::SYSTEM_SETTING) {
        Log::Error(
            std::string(LOG_TAG) + "Unknown sleep timeout " + std::to_string(seconds) + "; left as it is",
            this);
        return;
    }
    platform::Screen::sleepTimeout(seconds);
}
