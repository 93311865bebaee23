/*
 * Keeps two axes in step with an angle and a handedness, and maps points and directions into and
 * out of the space they span. The axes are perpendicular and of unit length, mirrored or not, so
 * the inverse needs just their transpose.
 */
#include "framework/util/Transform2d.h"

#include <cmath>

#include "framework/util/EngineText.h"
#include "platform/text/ValueText.h"

using platform::Vector2;

const Transform2d& Transform2d::Identity() {
    static const Transform2d identity;
    return identity;
}

void Transform2d::UpdateAxes() {
    const float c = std::cos(_rotation);
    const float s = std::sin(_rotation);
    // At angle 0 the mirrored x axis is (-1, 0), while y stays (0, 1).
    if (_isRightHanded) {
        _xaxis = {-c, s};
        _yaxis = {s, c};
    } else {
        _xaxis = {c, s};
        _yaxis = {-s, c};
    }
}

Vector2 Transform2d::operator[](int i) const {
    switch (i) {
        case 0:
            return _xaxis;
        case 1:
            return _yaxis;
        default:
            return Vector2::zero;
    }
}

float Transform2d::operator()(int i, int j) const {
    const Vector2 axis = (*this)[i];
    switch (j) {
        case 0:
            return axis.x;
        case 1:
            return axis.y;
        default:
            return 0.0f;
    }
}

Vector2 Transform2d::TransformPoint(const Vector2& p) const {
    if (SkipsAxes()) return _position + p;
    // Position (1, 2) and a quarter turn take (3, 0) to about (1, 5).
    return _position + p.x * _xaxis + p.y * _yaxis;
}

Vector2 Transform2d::TransformDirection(const Vector2& d) const {
    if (SkipsAxes()) return d;
    return d.x * _xaxis + d.y * _yaxis;
}

Vector2 Transform2d::InverseTransformPoint(const Vector2& p) const {
    if (SkipsAxes()) return p - _position;
    // The position comes off before the axes are undone, the reverse of TransformPoint.
    return (p.x - _position.x) * _transposedXaxis() + (p.y - _position.y) * _transposedYaxis();
}

Vector2 Transform2d::InverseTransformDirection(const Vector2& d) const {
    if (SkipsAxes()) return d;
    return d.x * _transposedXaxis() + d.y * _transposedYaxis();
}

std::string Transform2d::ToString() const {
    return "[" + VelmEngine::EngineText(_position) + "," + platform::ToText(_rotation) + "]";
}
