#pragma once
// Wireframe and filled debug shapes in world space. Wire shapes are broken into segments that go
// through one exchangeable line function: the engine's debug lines (shown for one frame) by
// default, or the editor's gizmo lines. Setting an override applies it to every segment of the
// next top-level drawing call, nested calls included, and then it is gone.
//
// Filled shapes go through the engine's immediate drawing with the "DebugDrawShader" shader,
// each face and outline in its own colour; without the shader they draw nothing.
//
// Box, star and sector vertices use one 64-point buffer: no allocation per shape. Curves have
// at least 4 segments (also for an arc length of zero or less) and at most MAX_SEGMENTS.

#include <array>
#include <functional>
#include <optional>
#include <string>

#include "platform/math/Color.h"
#include "platform/math/Quaternion.h"
#include "platform/math/Vector3.h"
#include "platform/math/Vector4.h"

namespace platform {
class Transform;
}

class DebugDraw {
  public:
    enum class EDrawLineFunc { Null = 0, Debug = 1, Gizmos = 2 };
    using DDrawLineFunc = void (*)(const platform::Vector3& a, const platform::Vector3& b,
                                   const platform::Color& c);
    using TransformPointFn = std::function<platform::Vector3(const platform::Vector3&)>;

    static constexpr float DefaultPlaneRes = 1.0f;
    static constexpr int _vertexBufferSize = 64;
    // Bounds the segments of one curve and the lines of one grid direction, so that a tiny arc
    // length or step cannot stall the frame.
    static constexpr int MAX_SEGMENTS = 4096;
    static constexpr const char* SHADER_NAME = "DebugDrawShader";

    static void _setOverrideDrawLineFunc(EDrawLineFunc value);
    static void DrawLineFunc(EDrawLineFunc value) { _setOverrideDrawLineFunc(value); }
    // The line function the next segment uses.
    static DDrawLineFunc _drawLineFunc();
    static EDrawLineFunc _defaultDrawLineFunc();
    static void _defaultDrawLineFunc(EDrawLineFunc value);

    static void DrawLine_Debug(const platform::Vector3& a, const platform::Vector3& b,
                               const platform::Color& c);
    static void DrawLine_Gizmos(const platform::Vector3& a, const platform::Vector3& b,
                                const platform::Color& c);

    static void DrawLine(const platform::Vector3& start, const platform::Vector3& end,
                         const platform::Color& colour);
    static void DrawTransform(const platform::Vector3& position, const platform::Quaternion& rotation,
                              const platform::Vector3& scale);
    static void DrawPlane(const platform::Vector3& pos, const platform::Vector3& normal, float size,
                          const platform::Color& colour,
                          std::optional<platform::Vector3> fwdHint = std::nullopt,
                          float res = DefaultPlaneRes);
    static void DrawPlane(const platform::Vector3& pos, const platform::Vector3& normal, float distance,
                          float size, const platform::Color& colour,
                          std::optional<platform::Vector3> fwdHint = std::nullopt,
                          float res = DefaultPlaneRes);
    static void DrawPlane4(const platform::Vector3& pos, const platform::Vector4& plane, float size,
                           const platform::Color& colour,
                           std::optional<platform::Vector3> fwdHint = std::nullopt,
                           float res = DefaultPlaneRes);
    static void DrawBox(const platform::Vector3& centre, const platform::Vector3& extents,
                        const platform::Color& colour, const platform::Transform* tm = nullptr);
    static void DrawCylinder(const platform::Vector3& centre, float radius, float height, float arcLength,
                             const platform::Color& colour, const TransformPointFn& transformPointFn = {});
    static void DrawStar(const platform::Vector3& pos, float innerRadius, float outerRadius,
                         const platform::Color& colour, const platform::Transform* tm = nullptr);
    static void DrawRectangleXZ(const platform::Vector3& centre, float width, float height,
                                const platform::Color& colour, const TransformPointFn& transformPointFn = {});
    static void DrawCircle(const platform::Vector3& centre, float radius, float arcLength,
                           const platform::Color& colour, const TransformPointFn& transformPointFn = {});
    static void DrawCircleXZ(const platform::Vector3& centre, float radius, float arcLength,
                             const platform::Color& colour, const TransformPointFn& transformPointFn = {});
    static void DrawTriImmediate(const platform::Vector3& v0, const platform::Vector3& v1,
                                 const platform::Vector3& v2, const platform::Color& faceColour,
                                 const platform::Color& edgeColour,
                                 const TransformPointFn& transformPointFn = {});
    static void DrawQuadImmediate(const platform::Vector3& v0, const platform::Vector3& v1,
                                  const platform::Vector3& v2, const platform::Vector3& v3,
                                  const platform::Color& faceColour, const platform::Color& edgeColour,
                                  const TransformPointFn& transformPointFn = {});
    // Angles in radians.
    static void DrawCircleSectorImmediate(const platform::Vector3& position,
                                          const platform::Quaternion& rotation, float innerRadius,
                                          float outerRadius, float startAngle, float endAngle,
                                          float maxEdgeLength, const platform::Color& fillColour,
                                          const platform::Color& edgeColour,
                                          const TransformPointFn& transformPointFn = {});

    // Segments of a curve of `radius` at `arcLength` per segment: at least 4.
    static int CurveSegments(float radius, float arcLength);

    static void Reset();

  private:
    struct Scope;
    static void Segment(const platform::Vector3& a, const platform::Vector3& b, const platform::Color& c);
    static bool EnsureMaterial();
    static void AxesOf(const platform::Transform* tm, platform::Vector3& centre, platform::Vector3& right,
                       platform::Vector3& up, platform::Vector3& forward, platform::Vector3& scale);
};

const char* ToString(DebugDraw::EDrawLineFunc value);
