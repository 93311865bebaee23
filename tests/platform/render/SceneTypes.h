#pragma once
// Scene files name component types that no test code mentions; touching their registrations
// keeps the linker from dropping them from the static libraries.

#include "platform/camera/Camera.h"
#include "platform/camera/PerlinNoiseChannel.h"
#include "platform/camera/SceneRenderSettings.h"
#include "platform/camera/VirtualCamera.h"
#include "platform/particles/ParticleSystem.h"
#include "platform/render/Light.h"
#include "platform/render/ShapeRenderer.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace velm::test {

inline void RegisterSceneTypes() {
    platform::Camera::StaticType();
    platform::PerlinNoiseChannel::StaticType();
    platform::SceneRenderSettings::StaticType();
    platform::VirtualCamera::StaticType();
    platform::ParticleSystem::StaticType();
    platform::Light::StaticType();
    platform::ShapeRenderer::StaticType();
    platform::Canvas::StaticType();
    platform::Image::StaticType();
    platform::RectTransform::StaticType();
    platform::Text::StaticType();
}

}  // namespace velm::test
