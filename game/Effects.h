#pragma once
// The small scene components around play: the explosion effect pool, sparks and smoke, sound,
// range-based show and hide, the scale pop, and the screen-sleep setting. The camera's are in
// CameraEffects.h.

#include <cstdint>
#include <string>

#include "framework/pools/PrefabPool.h"
#include "framework/util/Easing.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Delegate.h"
#include "platform/core/Ref.h"
#include "platform/core/Reflection.h"
#include "platform/core/StaticRef.h"
#include "platform/math/Vector3.h"
#include "platform/particles/ParticleSystem.h"
#include "platform/scene/Component.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/Transform.h"

// The pool of explosion effects.
class FXPool : public platform::Component {
    VELM_OBJECT(FXPool, platform::Component)

  public:
    static constexpr const char* LOG_TAG = "[FXPool] ";
    static constexpr const char* FLOOR_TAG = "Floor";
    enum class eEffect : std::int32_t { Explosion = 0 };

    static FXPool* _pInstance();
    static void _pInstance(FXPool* value);

    platform::Ref<PrefabPool> _pool_Explosion;
    float _floorY = 0;

    void SpawnEffect(const platform::Vector3& position, eEffect type, bool snapToFloor);

    void OnAwake() override;
    void OnDestroyed() override;

  private:
    static inline platform::StaticRef<FXPool> _instance;
};

// Plays the spark and smoke particles of a hit.
class SparkController : public platform::Component {
    VELM_OBJECT(SparkController, platform::Component)

  public:
    static constexpr const char* LOG_TAG = "[SparkController] ";

    // The first controller to reach its first frame.
    static inline platform::StaticRef<SparkController> instance;

    platform::Ref<platform::ParticleSystem> myPS;
    platform::Ref<platform::ParticleSystem> mySmoke;

    void PlayAnim();
    void PlaySmoke();

    void OnStart() override;
};

// Plays the game's one-shot sounds on the audio source beside it, at a varied pitch.
class AudioController : public platform::Component {
    VELM_OBJECT(AudioController, platform::Component)

  public:
    static constexpr const char* LOG_TAG = "[AudioController] ";
    static constexpr float MIN_PITCH = 0.8f;
    static constexpr float MAX_PITCH = 1.2f;

    // The first controller created.
    static inline platform::StaticRef<AudioController> instance;

    platform::Ref<platform::AudioClip> _backgroundMusic;
    platform::Ref<platform::AudioClip> _playMineHit;
    platform::Ref<platform::AudioClip> _test;
    platform::Ref<platform::AudioSource> _audioSource;

    void PlayOneShot(platform::AudioClip* clip, float volumeScale);
    void PlayMineHit();

    void OnAwake() override;
};

// Shows one object while the miner is within range along z and another while it is not.
class HideIfOutOfRange : public platform::Component {
    VELM_OBJECT(HideIfOutOfRange, platform::Component)

  public:
    static constexpr const char* LOG_TAG = "[HideIfOutOfRange] ";

    platform::Ref<platform::SceneObject> _outOfRangeItem;
    platform::Ref<platform::SceneObject> _inRangeItem;
    float _range = 0;

    bool _pIsInRange() const { return _isInRange; }
    void _pIsInRange(bool value);

    void OnAwake() override;
    void OnUpdate() override;

  private:
    bool _isInRange = false;
    bool _warnedNoMiner = false;
};

// Scales its object up and back down along easing curves.
class ScalePopper : public platform::Component {
    VELM_OBJECT(ScalePopper, platform::Component)

  public:
    static constexpr const char* LOG_TAG = "[ScalePopper] ";
    using Action = platform::Delegate<void()>;

    float _popScale = 2;
    float _popTime = 0;
    float _unpopTime = 0.2f;
    Easing::EaseType _popEasing = Easing::EaseType::EaseInSine;
    Easing::EaseType _unpopEasing = Easing::EaseType::EaseInSine;
    platform::Vector3 _baseScale{1, 1, 1};
    float _currentScale = 1;
    float _popClock = 0;
    bool _isPopping = false;
    // Called once when the running pop ends; TriggerPop adds to it.
    Action _onNextPopEnd;

    // Adds a ScalePopper to `obj` that pops once and then removes itself.
    static void Pop(platform::SceneObject& obj, float popScale, float popTime, float unpopTime,
                    Easing::EaseType popEasing, Easing::EaseType unpopEasing, Action onEndPop);
    void TriggerPop(Action onEnd);
    // Grows along the pop curve, then shrinks along the unpop curve; the pop ends when the
    // shrink is back at 1 or its time is over.
    void UpdatePop(float dt);

    void OnAwake() override;
    void OnUpdate() override;
};

// Sets the device's screen sleep timeout when created.
class SetScreenSleepTimeout : public platform::Component {
    VELM_OBJECT(SetScreenSleepTimeout, platform::Component)

  public:
    static constexpr const char* LOG_TAG = "[SetScreenSleepTimeout] ";
    enum class ESleepTimeout : std::int32_t { NEVER_SLEEP = -1, SYSTEM_SETTING = -2 };

    ESleepTimeout _sleepTimeout = ESleepTimeout::SYSTEM_SETTING;

    void OnAwake() override;
};
