#include "game/Effects.h"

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
    return {};
}

void CameraController::_pInstance(CameraController*) {}

void CameraController::Shake() {}

void CameraController::Shake(float, float, float) {}

void CameraController::SetNoise(float, float, float) {}

void CameraController::OnAwake() {}

void CameraController::OnUpdate() {}

void CamFollow::Reflect(platform::TypeBuilder<CamFollow>& type) {
    type.Field("distancemax", &CamFollow::distancemax)
        .Field("speed", &CamFollow::speed)
        .Field("_target", &CamFollow::_target)
        .Field("_stoppingPoint", &CamFollow::_stoppingPoint)
        .Field("_stopStarePoint", &CamFollow::_stopStarePoint)
        .Field("_distanceMaxSqr", &CamFollow::_distanceMaxSqr);
}

VELM_DEFINE_TYPE(CamFollow, "CamFollow")

void CamFollow::OnAwake() {}

void CamFollow::OnUpdate() {}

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

void SmoothedTransform::SetTarget(platform::Transform*) {}

void SmoothedTransform::Smooth(float) {}

void SmoothedTransform::OnUpdate() {}

void SmoothedTransform::OnFixedUpdate() {}

void SmoothedTransform::OnLateUpdate() {}

void FXPool::Reflect(platform::TypeBuilder<FXPool>& type) {
    type.Field("_pool_Explosion", &FXPool::_pool_Explosion).Field("_floorY", &FXPool::_floorY);
}

VELM_DEFINE_TYPE(FXPool, "FXPool")

FXPool* FXPool::_pInstance() {
    return {};
}

void FXPool::_pInstance(FXPool*) {}

void FXPool::SpawnEffect(const platform::Vector3&, eEffect, bool) {}

void FXPool::OnAwake() {}

void FXPool::OnDestroyed() {}

void SparkController::Reflect(platform::TypeBuilder<SparkController>& type) {
    type.Field("myPS", &SparkController::myPS).Field("mySmoke", &SparkController::mySmoke);
}

VELM_DEFINE_TYPE(SparkController, "SparkController")

void SparkController::PlayAnim() {}

void SparkController::PlaySmoke() {}

void SparkController::OnStart() {}

void AudioController::Reflect(platform::TypeBuilder<AudioController>& type) {
    type.Field("_backgroundMusic", &AudioController::_backgroundMusic)
        .Field("_playMineHit", &AudioController::_playMineHit)
        .Field("_test", &AudioController::_test)
        .Field("_audioSource", &AudioController::_audioSource);
}

VELM_DEFINE_TYPE(AudioController, "AudioController")

void AudioController::PlayOneShot(platform::AudioClip*, float) {}

void AudioController::PlayMineHit() {}

void AudioController::OnAwake() {}

void HideIfOutOfRange::Reflect(platform::TypeBuilder<HideIfOutOfRange>& type) {
    type.Field("_outOfRangeItem", &HideIfOutOfRange::_outOfRangeItem)
        .Field("_inRangeItem", &HideIfOutOfRange::_inRangeItem)
        .Field("_range", &HideIfOutOfRange::_range);
}

VELM_DEFINE_TYPE(HideIfOutOfRange, "HideIfOutOfRange")

void HideIfOutOfRange::_pIsInRange(bool) {}

void HideIfOutOfRange::OnAwake() {}

void HideIfOutOfRange::OnUpdate() {}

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

void ScalePopper::TriggerPop(Action) {}

void ScalePopper::UpdatePop(float) {}

void ScalePopper::OnAwake() {}

void ScalePopper::OnUpdate() {}

void SetScreenSleepTimeout::Reflect(platform::TypeBuilder<SetScreenSleepTimeout>& type) {
    type.Field("_sleepTimeout", &SetScreenSleepTimeout::_sleepTimeout);
}

VELM_DEFINE_TYPE(SetScreenSleepTimeout, "SetScreenSleepTimeout")

void SetScreenSleepTimeout::OnAwake() {}
