#pragma once
// A 2D transform: a position, an angle in radians and an optionally mirrored x axis (called
// right-handed). Unrotated, unmirrored transforms skip the axes entirely.

#include <string>

#include "platform/math/Vector2.h"

struct Transform2d {
    // Position zero, rotation 0, not right-handed.
    Transform2d() { UpdateAxes(); }
    Transform2d(const platform::Vector2& position, float rotation)
        : _position(position), _rotation(rotation) {
        UpdateAxes();
    }
    static const Transform2d& Identity();

    const platform::Vector2& Position() const { return _position; }
    void Position(const platform::Vector2& value) { _position = value; }
    float Rotation() const { return _rotation; }
    void Rotation(float value) {
        _rotation = value;
        UpdateAxes();
    }
    bool IsRightHanded() const { return _isRightHanded; }
    void IsRightHanded(bool value) {
        _isRightHanded = value;
        UpdateAxes();
    }
    void _setIsRightHanded(bool value) { IsRightHanded(value); }
    bool IsRotated() const { return _rotation != 0.0f; }
    // Only false does something: it resets the rotation to 0.
    void IsRotated(bool value) {
        if (!value) Rotation(0.0f);
    }

    platform::Vector2 Right() const { return _isRightHanded ? -_xaxis : _xaxis; }
    platform::Vector2 Left() const { return -Right(); }
    platform::Vector2 Up() const { return _yaxis; }
    platform::Vector2 _transposedXaxis() const { return {_xaxis.x, _yaxis.x}; }
    platform::Vector2 _transposedYaxis() const { return {_xaxis.y, _yaxis.y}; }

    // 0 the x axis, 1 the y axis, zero otherwise.
    platform::Vector2 operator[](int i) const;
    // Component j of axis i; 0 when either index is out of range.
    float operator()(int i, int j) const;

    // Position zero and rotation 0; the handedness stays.
    void SetIdentity() {
        _position = platform::Vector2::zero;
        Rotation(0.0f);
    }

    platform::Vector2 TransformPoint(const platform::Vector2& p) const;
    platform::Vector2 TransformDirection(const platform::Vector2& d) const;
    platform::Vector2 InverseTransformPoint(const platform::Vector2& p) const;
    platform::Vector2 InverseTransformDirection(const platform::Vector2& d) const;

    // "[position,rotation]".
    std::string ToString() const;

    void UpdateAxes();

    platform::Vector2 _position;

  private:
    bool SkipsAxes() const { return _rotation == 0.0f && !_isRightHanded; }

    platform::Vector2 _xaxis;
    platform::Vector2 _yaxis;
    float _rotation = 0.0f;
    bool _isRightHanded = false;
};
