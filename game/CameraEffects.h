#pragma once
// The camera's components: the shake through the virtual camera's noise, the rig that follows
// the miner along z, and the smoothed follower of a transform.

#include <cstdint>

#include "framework/core/EUpdateType.h"
#include "platform/camera/PerlinNoiseChannel.h"
#include "platform/camera/VirtualCamera.h"
#include "platform/core/Ref.h"
#include "platform/core/Reflection.h"
#include "platform/core/StaticRef.h"
#include "platform/scene/Component.h"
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

    static inline platform::StaticRef<CameraController> _instance;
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

template <>
struct platform::EnumNames<SmoothedTransform::ESmoothingType> {
    static constexpr const char* names[] = {"IGNORE", "NO_SMOOTH", "EXP", "LAMBDA"};
};
