/*
 * Keeps one process-wide set of fog, ambient light and detail values in a function-local static
 * that the accessors reach through one helper. Setters store what they are given without range
 * checks, so FogAmount itself has to cope with a start at or past the end. A callback registered
 * with StaticReset during static initialisation puts the defaults back.
 */
#include "platform/camera/RenderSettings.h"

#include "platform/core/StaticReset.h"
#include "platform/math/Mathf.h"

namespace platform {

namespace {

// The initialisers are the defaults, since Reset assigns a fresh Values. SceneRenderSettings
// declares the same numbers for its own fields, so change both together.
struct Values {
    bool fog = false;
    float fogStartDistance = 0.0f;
    float fogEndDistance = 300.0f;
    Color fogColor{0.5f, 0.5f, 0.5f, 1.0f};
    Color ambientLight{0.212f, 0.227f, 0.259f, 1.0f};
    float lodMaxPixelError = 0.5f;
};

// Built on the first call, so it is ready even when used during static initialisation. The colour
// getters return references into this object, which therefore show later writes and resets.
Values& State() {
    static Values values;
    return values;
}
[[maybe_unused]] const bool resetRegistered = StaticReset::Register([] { RenderSettings::Reset(); });

}  // namespace

bool RenderSettings::fog() {
    return State().fog;
}
void RenderSettings::fog(bool value) {
    State().fog = value;
}
float RenderSettings::fogStartDistance() {
    return State().fogStartDistance;
}
void RenderSettings::fogStartDistance(float value) {
    State().fogStartDistance = value;
}
float RenderSettings::fogEndDistance() {
    return State().fogEndDistance;
}
void RenderSettings::fogEndDistance(float value) {
    State().fogEndDistance = value;
}
const Color& RenderSettings::fogColor() {
    return State().fogColor;
}
void RenderSettings::fogColor(const Color& value) {
    State().fogColor = value;
}
const Color& RenderSettings::ambientLight() {
    return State().ambientLight;
}
void RenderSettings::ambientLight(const Color& value) {
    State().ambientLight = value;
}
float RenderSettings::lodMaxPixelError() {
    return State().lodMaxPixelError;
}
void RenderSettings::lodMaxPixelError(float value) {
    State().lodMaxPixelError = value;
}

float RenderSettings::FogAmount(float depth) {
    const Values& v = State();
    if (!v.fog) return 0.0f;
    // An empty or inverted range is a hard edge at the end distance.
    if (v.fogEndDistance <= v.fogStartDistance) return depth >= v.fogEndDistance ? 1.0f : 0.0f;
    // The check above leaves a divisor greater than zero. With start 100 and end 300, depth 150
    // gives 50 / 200 = 0.25, and depth 50 gives -0.25, clamped to 0.
    return Mathf::Clamp01((depth - v.fogStartDistance) / (v.fogEndDistance - v.fogStartDistance));
}

void RenderSettings::Reset() {
    State() = Values{};
}

}  // namespace platform
