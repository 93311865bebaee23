#include "game/ProjectExtensions.h"

platform::Color ProjectExtensions::SetAlpha(platform::Color targ, float) {
    return targ;
}
platform::Vector3 ProjectExtensions::SetX(platform::Vector3 targ, float) {
    return targ;
}
platform::Vector3 ProjectExtensions::SetY(platform::Vector3 targ, float) {
    return targ;
}
platform::Vector3 ProjectExtensions::SetZ(platform::Vector3 targ, float) {
    return targ;
}
platform::Vector3 ProjectExtensions::ClampY(platform::Vector3 target, float) {
    return target;
}
platform::Vector3 ProjectExtensions::XYtoXZ(platform::Vector2) {
    return {};
}
platform::Vector2 ProjectExtensions::XZtoXY(platform::Vector3) {
    return {};
}
void ProjectExtensions::DrawCircleGizmo(const platform::Component*, float, int, float, float) {}
void ProjectExtensions::DrawCircleGizmo(const platform::Vector3&, const platform::Vector3&, float, int, float,
                                        float) {}
bool ProjectExtensions::Contains(const platform::Rect&, const platform::Vector2&, float) {
    return false;
}
