/*
 * Registers colour and intensity by name with the type builder, and reads the direction from the
 * transform at each call, so turning the object turns the light.
 */
#include "platform/render/Light.h"

#include "platform/math/Quaternion.h"
#include "platform/scene/Transform.h"

namespace platform {

void Light::Reflect(TypeBuilder<Light>& type) {
    type.Field("color", &Light::color).Field("intensity", &Light::intensity);
}

Vector3 Light::direction() const {
    return transform().forward();
}

Vector3 Light::DefaultDirection() {
    return Quaternion::Euler(50.0f, -30.0f, 0.0f) * Vector3::forward;
}

VELM_DEFINE_TYPE(Light, "Velm.Light")

}  // namespace platform
