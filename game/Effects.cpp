/*
 * Small scene components that work independently of each other. The effect pool, the sparks and
 * the sound register themselves in static references for other code to call: the newest pool takes
 * over, while the first spark and audio controllers keep their place. The range switch and the
 * scale pop do their work in OnUpdate, and the sleep setting is applied once in OnAwake. Missing
 * scene references are mostly logged and the action skipped.
 */
#include "game/Effects.h"

#include <cmath>
#include <string>
#include <utility>

#include "framework/util/MathHelper.h"
#include "game/Lookup.h"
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
    // Stays null both for an effect without a case below and for an unset pool reference, so one
    // check covers the two.
    PrefabPool* pool = nullptr;
    switch (type) {
        case eEffect::Explosion:
            pool = _pool_Explosion.get();
            break;
    }
    if (pool == nullptr) {
        Log::Error(LOG_TAG,
                   "No pool for the effect " + std::to_string(static_cast<int>(type)) + " on '" +
                       sceneObject().name() + "'",
                   this);
        return;
    }
    // Snapping replaces only the height: with the floor at y 0, (3, 5, 7) becomes (3, 0, 7).
    const Vector3 at = snapToFloor ? Vector3(position.x, _floorY, position.z) : position;
    if (pool->AllocateFromPool(at, platform::Quaternion::identity, nullptr) == nullptr)
        Log::Error(LOG_TAG,
                   "The pool '" + pool->sceneObject().name() + "' gave no effect; this one is skipped", this);
}

void FXPool::OnAwake() {
    // Replaces a pool registered earlier, unlike the spark and audio controllers, which keep the
    // first.
    _pInstance(this);
    // The floor's height is read once here, so a floor that moves later is not followed. Without a
    // tagged floor, _floorY keeps the value it already had.
    if (const platform::SceneObject* floor = platform::World::Get().FindWithTag(FLOOR_TAG))
        _floorY = floor->transform().position().y;
    else
        Log::Warning(LOG_TAG,
                     std::string("No object tagged '") + FLOOR_TAG + "'; effects snap to y " +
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
        Log::Error(LOG_TAG, "No spark particles on '" + sceneObject().name() + "'", this);
}

void SparkController::PlaySmoke() {
    if (platform::ParticleSystem* smoke = mySmoke.get())
        smoke->Play();
    else
        Log::Error(LOG_TAG, "No smoke particles on '" + sceneObject().name() + "'", this);
}

void SparkController::OnStart() {
    // A later controller leaves the reference alone; its own particles can still be played by
    // calling it directly.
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
        Log::Error(LOG_TAG, "No audio source to play on '" + sceneObject().name() + "'", this);
        return;
    }
    source->PlayOneShot(clip, volumeScale);
    // The pitch is set on the source, not passed with the clip, so it remains there until the next
    // call draws another between MIN_PITCH and MAX_PITCH.
    source->pitch(platform::Random::Range(MIN_PITCH, MAX_PITCH));
}

void AudioController::PlayMineHit() {
    PlayOneShot(_playMineHit.get(), 1);
}

void AudioController::OnAwake() {
    if (!instance) instance = this;
    // Overwrites any source assigned beforehand: only one on this same object counts.
    _audioSource = GetComponent<platform::AudioSource>();
    if (!_audioSource)
        Log::Error(LOG_TAG, "'" + sceneObject().name() + "' has no audio source; sounds are skipped", this);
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
    // OnUpdate calls this every frame, so the objects are touched only when the state flips. The
    // state starts as false, so a miner that begins out of range triggers no switch; the scene
    // must start with the out-of-range item shown and the other hidden.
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
        Log::Error(LOG_TAG, "'" + sceneObject().name() + "' is missing an item to show; it stops", this);
        // Disabling the component keeps the error from repeating each frame.
        enabled(false);
        return;
    }
    const platform::Transform* miner =
        MinerTransform(_warnedNoMiner, LOG_TAG, "No miner to measure the range to yet", *this);
    // Until there is a miner, the last state stands.
    if (miner == nullptr) return;
    // Only z counts, and the limit itself is outside: with a range of 5, a miner 4 away is in
    // range and one exactly 5 away is not.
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
    // Each call adds its own component, which is set up completely before TriggerPop starts it.
    ScalePopper& popper = obj.AddComponent<ScalePopper>();
    popper._popScale = popScale;
    popper._popTime = popTime;
    popper._unpopTime = unpopTime;
    popper._popEasing = popEasing;
    popper._unpopEasing = unpopEasing;
    // The callback holds a reference instead of a pointer, so it can check that the component
    // still exists when the pop ends.
    const platform::Ref<ScalePopper> self(popper);
    popper.TriggerPop(Action([self, onEndPop = std::move(onEndPop)] {
        // Removal is requested before the caller's action runs. UpdatePop still writes the final
        // scale after this callback returns.
        if (ScalePopper* done = self.get()) platform::Destroy(*done);
        if (onEndPop) onEndPop();
    }));
}

void ScalePopper::TriggerPop(Action onEnd) {
    // Triggering during a pop restarts it from the growing phase. Actions already waiting are kept
    // and run when the restarted pop ends.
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
        // With _popTime 0.25, _unpopTime 0.5 and steps of 0.125, the first step grows, the second
        // reaches 0.25 and starts the shrink, and the sixth, at 0.75, ends the pop at the latest.
        // A _popTime of 0 goes straight to the shrink.
        if (_popTime > _popClock) {
            // A curve may overshoot; the clamp further down holds the factor between 1 and
            // _popScale.
            factor = Easing::Ease(_popEasing, _popClock, _popTime, 1, _popScale);
        } else {
            const float unpopClock = _popClock - _popTime;
            factor = Easing::Ease(_unpopEasing, unpopClock, _unpopTime, _popScale, 1);
            // Past its time a curve may never come back to 1 (or reads NaN), so the time ends it too.
            if (!(factor > 1) || unpopClock >= _unpopTime) {
                // Cleared before the end action runs, so that a TriggerPop called from inside it
                // is not cancelled here.
                _isPopping = false;
                if (_onNextPopEnd) {
                    // The action is moved out and the member emptied before the call. An action
                    // that triggers another pop can then store a new end action without it being
                    // wiped or joined to the old one.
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
    // Written every frame, even with no pop running, so a local scale set by other code is
    // overwritten while this component is enabled. To change the resting size, change _baseScale.
    transform().localScale(_baseScale * factor);
}

void ScalePopper::OnAwake() {
    // The size at creation becomes the resting size that each pop multiplies, replacing any
    // earlier _baseScale.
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
    // The enum doubles as a plain number: 30 means thirty seconds and passes, -1 and -2 pass as
    // named settings, and -5 is logged and leaves the device's setting unchanged.
    const int seconds = static_cast<int>(_sleepTimeout);
    // Other values are a number of seconds; only the two named negatives have a meaning.
    if (seconds < 0 && _sleepTimeout != ESleepTimeout::NEVER_SLEEP &&
        _sleepTimeout != ESleepTimeout::SYSTEM_SETTING) {
        Log::Error(LOG_TAG, "Unknown sleep timeout " + std::to_string(seconds) + "; left as it is", this);
        return;
    }
    platform::Screen::sleepTimeout(seconds);
}
