/*
 * Copies an engine transform's position and rotation into a value, and writes the three axes
 * followed by the position, not the quaternion.
 */
#include "framework/util/SimpleTransform.h"

#include "framework/util/EngineText.h"
#include "platform/scene/Transform.h"

SimpleTransform::SimpleTransform(const platform::Transform& transform)
    : _position(transform.position()), _rotation(transform) {}

std::string SimpleTransform::ToString() const {
    using VelmEngine::EngineText;
    return "[" + EngineText(right()) + "," + EngineText(up()) + "," + EngineText(forward()) + "," +
           EngineText(_position) + "]";
}
