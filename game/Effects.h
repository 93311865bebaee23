#pragma once
// The small scene components around play: camera shake and followers, the explosion effect
// pool, sparks and smoke, sound, range-based show and hide, the scale pop, and the screen-sleep
// setting.

#include <cstdint>
#include <string>

#include "framework/core/EUpdateType.h"
#include "framework/pools/PrefabPool.h"
#include "framework/util/Easing.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/camera/PerlinNoiseChannel.h"
#include "platform/camera/VirtualCamera.h"
#include "platform/core/Delegate.h"
#include "platform/core/Ref.h"
#include "platform/core/Reflection.h"
#include "platform/core/StaticReset.h"
#include "platform/math/Vector3.h"
#include "platform/particles/ParticleSystem.h"
#include "platform/scene/Component.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/Transform.h"

// Shakes the virtual camera through its Perlin-noise channel; the shake fades by itself.
class CameraController : public platform::Component {
    VELM_OBJECT(CameraController, platform::Component)

  public:
    static constexpr const char* LOG_TAG = "[CameraController] ";
    static constexpr float NOISE_ZERO_BELOW = 0.1f;
    static constexpr float FOG_START_BEFORE_FAR_CLIP = 10;

    static CameraController* _pInstance();
    static void _pInstance(CameraController* value);

    float _shakeAmp = 0;
    float _shakeFreq = 0;
    float _noiseDampSpeed = 0;
    platform::Ref<platform::VirtualCamera> _virtualCamera;
    platform::Ref<platform::Transform> _cameraFocusPoint;
    platform::Ref<platform::PerlinNoiseChannel> _noise;

    platform::Transform* _pCameraFocusPoint() const { return _cameraFocusPoint.get(); }

    void Shake();
    void Shake(float amp, float freq, float dampenSpeed);
    void SetNoise(float amp, float freq, float dampenSpeed);

    void OnAwake() override;
    void OnUpdate() override;

  private:
    // Moves a gain towards 0 by the damping speed over `dt`, and to exactly 0 below the threshold.
    float DampedGain(float gain, float dt) const;
    // Matches the fog to the main camera's far clip distance and clears the view to the fog colour.
    void MatchFogToMainCamera();

    static inline platform::Ref<CameraController> _instance;
    // Tests start each case without the previous one's instance.
    static inline const bool _instanceResetRegistered =
        platform::StaticReset::Register([] { _instance.Reset(); });
};

// Moves a camera rig along z after its target, or to a stare point while the miner is behind
// the stopping point.
class CamFollow : public platform::Component {
    VELM_OBJECT(CamFollow, platform::Component)

  public:
    static constexpr const char* LOG_TAG = "[CamFollow] ";

    float distancemax = 0;
    float speed = 0;
    platform::Ref<platform::Transform> _target;
    platform::Ref<platform::Transform> _stoppingPoint;
    platform::Ref<platform::Transform> _stopStarePoint;
    float _distanceMaxSqr = 0;

    void OnAwake() override;
    void OnUpdate() override;

  private:
    bool _warnedNoMiner = false;
};

// Follows a target transform with smoothing chosen per position and rotation axis.
class SmoothedTransform : public platform::Component {
    VELM_OBJECT(SmoothedTransform, platform::Component)

  public:
    static constexpr const char* LOG_TAG = "[SmoothedTransform] ";

    enum class ESmoothingType : std::int32_t { IGNORE = 0, NO_SMOOTH = 1, EXP = 2, LAMBDA = 3 };

    struct SmoothingSpec {
        ESmoothingType _type = ESmoothingType::IGNORE;
        float _param = 0;
        static void ReflectStruct(platform::StructBuilder<SmoothingSpec>& s) {
            s.Field("_type", &SmoothingSpec::_type).Field("_param", &SmoothingSpec::_param);
        }
    };

    platform::Ref<platform::Transform> _targetTransform;
    VelmEngine::EUpdateType _updateType = VelmEngine::EUpdateType::UPDATE;
    SmoothingSpec _smoothingSpecPosX;
    SmoothingSpec _smoothingSpecPosY;
    SmoothingSpec _smoothingSpecPosZ;
    SmoothingSpec _smoothingSpecRotX;
    SmoothingSpec _smoothingSpecRotY;
    SmoothingSpec _smoothingSpecRotZ;

    void SetTarget(platform::Transform* newTarget);
    // One smoothing step over `dt` seconds.
    void Smooth(float dt);

    static float SmoothLinear(float valueCurrent, float valueTarget, ESmoothingType smoothType,
                              float smoothParam, float dt);
    static float SmoothAngular(float valueCurrent, float valueTarget, ESmoothingType smoothType,
                               float smoothParam, float dt);

    void OnUpdate() override;
    void OnFixedUpdate() override;
    void OnLateUpdate() override;

  private:
    // The missing target is reported once until a target is set again.
    bool _reportedNoTarget = false;
};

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
    static inline platform::Ref<FXPool> _instance;
    // Tests start each case without the previous one's instance.
    static inline const bool _instanceResetRegistered =
        platform::StaticReset::Register([] { _instance.Reset(); });
};

// Plays the spark and smoke particles of a hit.
class SparkController : public platform::Component {
    VELM_OBJECT(SparkController, platform::Component)

  public:
    static constexpr const char* LOG_TAG = "[SparkController] ";

    // The first controller to reach its first frame.
    static inline platform::Ref<SparkController> instance;
    // Tests start each case without the previous one's instance.
    static inline const bool instanceResetRegistered =
        platform::StaticReset::Register([] { instance.Reset(); });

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
    static inline platform::Ref<AudioController> instance;
    // Tests start each case without the previous one's instance.
    static inline const bool instanceResetRegistered =
        platform::StaticReset::Register([] { instance.Reset(); });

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

template <>
struct platform::EnumNames<SmoothedTransform::ESmoothingType> {
    static constexpr const char* names[] = {"IGNORE", "NO_SMOOTH", "EXP", "LAMBDA"};
};
